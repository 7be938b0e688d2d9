#pragma once
#include <map>
#include <string>

#include "config/cfg/Enums.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cfg {
class AvatarsData;
}
namespace eng {
class Text;
}
class AvatarLoader;

// A small leaderboard line: medal or place text, player name, score and avatar. Parts by name when not
// set: "txt_Medal", "txt_PlayerName", "txt_PlayerScore", "avatar".
class RankText : public eng::Component {
    ENG_COMPONENT(RankText)
public:
    static constexpr const char* kUnknownScore = "...";  // a score of -1
    RankText() = default;
    RankText(const RankText& other) : eng::Component(other), _score(other._score), _rank(other._rank) {}

    eng::Handle<eng::Text> text_Medal, text_PlayerName, text_PlayerScore;
    eng::Handle<AvatarLoader> avatarLoader;

    int score() const { return _score; }
    // Written as a decimal number, -1 as "...".
    void score(int value);
    int rank() const { return _rank; }
    void rank(int value);

    void SetDataOnline(int rank, const std::string& name, int score);
    void SetData(const std::string& medal, const std::string& name, const std::string& score,
                 const std::map<cfg::AvatarType, const cfg::AvatarsData*>& avatarData);
    void SetData(const std::string& medal, const std::string& name, const std::string& score,
                 const std::map<std::string, std::string>* avatarData);
    void SetData(eng::Color text_MedalColor, eng::Color text_PlayerNameColor, eng::Color text_PlayerScoreColor,
                 int text_MedalSize, int text_PlayerNameSize, int text_PlayerScoreSize);
    // "--", "---------", "--"; the avatar stays.
    void SetDefault();

    void Awake() override;

protected:
    void Bind();

private:
    void SetTexts(const std::string& medal, const std::string& name, const std::string& score);
    int _score = 0;
    int _rank = 0;
};
