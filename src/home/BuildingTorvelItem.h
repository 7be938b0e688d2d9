#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "home/BuildAreaManager.h"
#include "home/BuildSpriteAnimData.h"

namespace eng {
struct Sprite;
}
class BuildPartItem;

// One building view: the background picture in a rectangle fitted to the home background, and the parts
// that a layout group name brings in. The home background window has one.
class BuildingTorvelItem : public eng::Component {
    ENG_COMPONENT(BuildingTorvelItem)
public:
    BuildingTorvelItem() = default;
    BuildingTorvelItem(const BuildingTorvelItem& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Image> BuildBGSpritRender;
    eng::Handle<eng::RectTransform> BuildBGRect;
    int partStartOrderIndex = 3;
    // The building site drawn while nothing of the current building stands yet (none: never shown).
    eng::Handle<eng::Image> siteRender;
    bool isInit = false;
    std::vector<eng::Handle<BuildPartItem>> viewPartItemPool;
    std::shared_ptr<eng::CancellationTokenSource> cancellationTokenSource;

    void OnRefreshBuildingBG();
    void SetBg(std::shared_ptr<eng::Sprite> sprite, const BuildSpriteAnimData& layout, const std::string& bgLayerName);
    eng::Task<void> InitBuildStartAnim();
    eng::Task<void> PlayAnim(std::string animationName, BuildPartAnimTriggerType triggerKind,
                             eng::CancellationToken token);
    eng::Task<void> PlayCurrentBuildItmeTorvel(std::vector<std::string> animationNameList);
    eng::Task<void> PlayCurrentBuildItmeView(const cfg::BuildingItem* building, BuildPartAnimTriggerType triggerKind,
                                             float animIntervalTime);
    void CancelViewTokenSource();
    // Shows the site exactly while the current building is untouched.
    void RefreshSite();
    BuildPartItem* GetBuildPartItemObj(BuildSinglePartData& partData, BuildPartAnimTriggerType triggerKind);
    void RecycleViewOutPart();
    static bool IsAnimTypeSpecial(BuildPartItemAnimType kind) { return static_cast<int>(kind) > 2; }
    // Puts the parts under the picture in drawing order (lowest first, ties in arrival order).
    void SortParts();
    // Parts standing in the picture now (tests, screenshots).
    int ShownPartCount() const;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.BuildBGSpritRender, s.BuildBGRect, s.partStartOrderIndex, s.siteRender);
    }
};
