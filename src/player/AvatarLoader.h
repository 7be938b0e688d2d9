#pragma once
#include <map>
#include <string>

#include "config/cfg/Enums.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace cfg {
class AvatarsData;
}
namespace eng {
class Image;
}
class GImage_SizeAdaptive;

// Shows a portrait of three avatar parts (picture, frame, background). A widget with isCustom false follows
// the player's own choice from its first frame; a custom one shows what its owner gives it, the default part
// of each kind filling the kinds not given. The parts are the children "img_Avatar", "imgFrame", "img_BG".
class AvatarLoader : public eng::Component {
    ENG_COMPONENT(AvatarLoader)
public:
    using Parts = std::map<cfg::AvatarType, const cfg::AvatarsData*>;

    AvatarLoader() = default;
    // A copy keeps the template setting; its parts are looked up again under its own node.
    AvatarLoader(const AvatarLoader& other) : eng::Component(other), isCustom(other.isCustom) {}

    bool isCustom = false;
    eng::Handle<GImage_SizeAdaptive> img_Avatar;
    eng::Handle<eng::Image> imgFrame;
    eng::Handle<eng::Image> img_BG;

    // The player's chosen parts.
    void Refresh();
    // The given parts; null entries and missing kinds show the default part.
    void SetCustomData(const Parts& parts);
    // Parts as kind name (any case) -> row id text, the form leaderboard rows carry; null: the defaults.
    void SetCustomData(const std::map<std::string, std::string>* parts);
    void SetDefault() { SetCustomData(Parts{}); }
    // The parts such a text map names; a kind or id the tables do not know is left out (logged once per text).
    static Parts PartsOf(const std::map<std::string, std::string>& parts);
    void OnChooseAvatar(const cfg::AvatarsData& row);

    // What is shown, by kind.
    const Parts& Shown() const { return m_shown; }

    void Awake() override;
    void Start() override;

private:
    void Find();
    void Show(const Parts& parts);

    Parts m_shown;
    eng::Subscription m_chooseToken;
};
