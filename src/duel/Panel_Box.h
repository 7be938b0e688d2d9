#pragma once
#include <map>

#include "config/cfg/Enums.h"
#include "duel/MatchData.h"
#include "duel/PMEvent.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "player/SaveGroups.h"

class BGSkinLoader;
class ShowBoxView;

// One frame of the opponent's box in the box-view rig: the opponent's name, the background skin and the
// live view. Main thread only.
class Panel_Box : public eng::Component {
    ENG_COMPONENT(Panel_Box)
public:
    Panel_Box() = default;
    Panel_Box(const Panel_Box& other);

    eng::Handle<ShowBoxView> showBoxViews;
    eng::Handle<BGSkinLoader> bg_skinLoader;
    eng::Handle<eng::Text> txt_name;
    std::map<cfg::SkinType, PlumoraSkinSave> skinData;

    // Takes the opponent's name and skins (an opponent without a profile keeps the last ones), loads its
    // background and sets the view up for the duel.
    void Init(PMEvent& hub, const MatchData& match);
    void SetSkin(int bgSkinID);

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.showBoxViews, s.bg_skinLoader, s.txt_name, s.skinData);
    }

private:
    bool backgroundShown_ = false;
};
