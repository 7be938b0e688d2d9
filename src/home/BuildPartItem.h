#pragma once
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "home/BuildAreaManager.h"
#include "home/BuildSpriteAnimData.h"

class BuildingTorvelItem;

// One pooled part of a building picture: a sprite that lands in place with one of three animations.
class BuildPartItem : public eng::Component {
    ENG_COMPONENT(BuildPartItem)
public:
    static constexpr const char* kTemplatePath = "buildPartItem";
    static constexpr int designWith = 1080;
    static constexpr int designHeight = 2337;

    BuildPartItem() = default;
    BuildPartItem(const BuildPartItem& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Image> partRender;
    eng::Handle<eng::RectTransform> selfRect;
    eng::Handle<BuildingTorvelItem> buildingTorvelItem;
    BuildSinglePartData buildSinglePartData;
    bool isLastOne = false;
    BuildPartAnimTriggerType buildPartAnimTriggerType = BuildPartAnimTriggerType::None;
    eng::Sequence currentSequence;
    eng::Vec2 targetAnchorpos{0, 0};
    // Drawing order among the building's parts (layerOrderIndex + the view's base order).
    int sortingOrder = 0;

    eng::Task<void> PlayAnim(BuildingTorvelItem* view, eng::RectTransform* parentRect,
                             const BuildSinglePartData& partData, BuildPartItemAnimType itemAnimType, bool isLastOne,
                             BuildPartAnimTriggerType triggerKind, eng::CancellationToken cancellationToken);
    eng::Task<void> GropuAnim(eng::CancellationToken token);
    eng::Task<void> SingleAnim(eng::CancellationToken token);
    eng::Task<void> ChairAnim(eng::CancellationToken token);
    eng::Task<void> OnArriveTargetPos(eng::CancellationToken) { co_return; }
    void KillAnim();

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.partRender, s.selfRect);
    }

private:
    // The move down with the fade in: the start of GropuAnim and ChairAnim.
    void StartGroupSequence();
};
