#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

class SkinLoader;
namespace cfg {
class TabrelPlumora_Skin_Level_RelationshipConfig;
}

// The faces of all piece levels in the player's current skins: the eleven slots under `group`, in level
// order, are filled again on every enable.
class MainGame_NextCircle : public eng::Component {
    ENG_COMPONENT(MainGame_NextCircle)
public:
    static constexpr int kSlotCount = 11;

    MainGame_NextCircle() = default;
    MainGame_NextCircle(const MainGame_NextCircle& other) : Component(other) { eng::CopyFields(*this, other); }

    // The slots were filled at least once.
    bool isInit() const { return isInit_; }

    eng::Handle<eng::Node> group;
    std::vector<eng::Handle<SkinLoader>> point_PlumoraSkins;
    const cfg::TabrelPlumora_Skin_Level_RelationshipConfig* tabrelPlumora_Skin_Level_RelationshipConfig = nullptr;

    void OnEnable() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.group);
    }

private:
    bool isInit_ = false;
};
