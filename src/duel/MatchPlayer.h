#pragma once
#include <memory>
#include <string>

#include "duel/MatchDir.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace eng {
struct Sprite;
}

// A player card of the matchmaking panels: name, flag, duels played, win rate and season rank with its
// badge. The inner panel tra1 sits at anchored x 0 while hidden and slides to showPosX. Parts are found
// by name under the card (Bind, once, by the owning panel). Main thread only.
class MatchPlayer : public eng::Component {
    ENG_COMPONENT(MatchPlayer)
public:
    static constexpr float kSlideTime = 0.5f;

    MatchPlayer() = default;
    MatchPlayer(const MatchPlayer& other) : eng::Component(other), matchDir(other.matchDir) {}

    MatchDir matchDir = MatchDir::Left;
    eng::Handle<eng::Text> txt_name, txt_count, txt_rate, txt_rank;
    eng::Handle<eng::Image> img_Flag;
    eng::Handle<eng::RectTransform> tra1;
    eng::Handle<eng::Node> rank1, rank2, rank3, rankOther;
    float showPosX = 0;

    void Bind();
    void SetInfoHide();
    void SetData(const std::string& name, std::shared_ptr<eng::Sprite> flag, int count, float rate, int rank);
    void Show(const std::string& name, std::shared_ptr<eng::Sprite> flag, int count, float rate, int rank);
    void ShowRightNow(const std::string& name, std::shared_ptr<eng::Sprite> flag, int count, float rate, int rank);
    void ShowDefaultPos(const std::string& name, std::shared_ptr<eng::Sprite> flag, int count, float rate, int rank);
    void Hide();
    bool Sliding() const { return tween_.IsActive(); }

    // rate x 100, two decimals (ties to even), shortest form: 0.45678 -> "45.68", 0.5 -> "50".
    static std::string Percent(float rate);
    // The localized "win rate", ":", Percent, "%".
    static std::string RateText(float rate);
    // Hides the four badges, then shows the first three places' own or the other one for a place > 3.
    static void ShowBadge(int rank, eng::Node* first, eng::Node* second, eng::Node* third, eng::Node* other);

private:
    eng::Tween tween_;
};
