#pragma once
#include <functional>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "player/SingleRewardsData.h"

class GImage_SizeAdaptive;
class Panel_BuildReward;

// One entry of the building reward window: picture and count badge; it floats until the tap, then flies
// to the home gold counter (gold, as coins) or to the home play button (anything else).
class BuildRewardShowItem : public eng::Component {
    ENG_COMPONENT(BuildRewardShowItem)
public:
    static constexpr float kFloatDrop = 20;        // canvas units
    static constexpr float kFlyPush = 0.5f * 192;  // half a world unit (canvas units) away from the play button first
    static constexpr float kFlyPushTime = 0.4f;
    static constexpr float kFlyHomeTime = 0.6f;

    BuildRewardShowItem() = default;
    BuildRewardShowItem(const BuildRewardShowItem& other) : Component(other) {}

    eng::Handle<GImage_SizeAdaptive> rewardImg;
    eng::Handle<eng::Text> rewardCountTxt;
    eng::Handle<eng::Node> rewardCountImg;
    SingleRewardsDataPtr singleRewardsData;
    eng::Handle<Panel_BuildReward> panel_BuildReward;
    eng::Tween floatTweener;

    void InitItem(SingleRewardsDataPtr entry, Panel_BuildReward* window);
    void FloatAnim(int index);
    void FlyShowAnim(std::function<void()> onDone);
    void Find();

    void Awake() override { Find(); }
};
