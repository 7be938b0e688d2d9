#pragma once
#include <memory>

#include "app/SceneSingleton.h"
#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "player/StraightLineContainer.h"

namespace cfg {
class LB_GameConfigurationConfig;
}

// Reward icons flying in straight lines to the counter that shows their balance: gold (and other tokens),
// stars and stamina, each from its own pool under "ItemFlightAniManager_parent_UI". Decoration only: the
// caller changes the balance; what it gets back is a per-icon arrival action (to pop the counter) and an
// all-done action. Positions are world positions; `time` is the whole flight.
class ItemFlightAniManager : public SceneSingleton<ItemFlightAniManager> {
    ENG_COMPONENT(ItemFlightAniManager)
public:
    static constexpr const char* kUIParentName = "ItemFlightAniManager_parent_UI";
    static constexpr const char* kGoldPath = "Item/Item_Img_Gold";
    static constexpr const char* kStarPath = "Item/Item_Img_Star";
    static constexpr const char* kStaminaPath = "Item/Item_Img_Stamina";

    ItemFlightAniManager() = default;
    ItemFlightAniManager(const ItemFlightAniManager& other) : SceneSingleton(other) {}

    StraightLineContainer straightLineContainer_Token;
    StraightLineContainer straightLineContainer_Star;
    StraightLineContainer straightLineContainer_Stamina;
    eng::Handle<eng::Node> parent_UI;
    const cfg::LB_GameConfigurationConfig* lb_GameConfigurationConfig = nullptr;

    eng::Node* UIParent() const { return parent_UI.Get(); }

    void DdTokenFlightAni(int num, float time, eng::Vec3 start, eng::Vec3 end, eng::Node* cusParent,
                          std::shared_ptr<eng::Sprite> sprite, FlightCallback onEnd_Single, FlightCallback onEnd_All);
    void DdStarFlightAni(int num, float time, eng::Vec3 start, eng::Vec3 end, eng::Node* cusParent,
                         FlightCallback onEnd_Single, FlightCallback onEnd_All);
    // No count rule: every unit flies.
    void DdStaminaFlightAni(int num, float time, eng::Vec3 start, eng::Vec3 end, eng::Node* cusParent,
                            FlightCallback onEnd_Single, FlightCallback onEnd_All);

protected:
    void OnInit() override;

private:
    int Counted(int num) const;
};
