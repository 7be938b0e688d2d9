#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "home/BuildAreaInfoScrollview.h"
#include "home/BuildSpriteAnimData.h"
#include "home/BuildingTorvelItem.h"
#include "ui/ChildPanelBase.h"

class BuildInfoItem;

// The home window's Build tab: every building, newest first, as a grid of cells; a cell's view button
// replays that building in a view panel inside the tab, the close button ends the replay. Two jump buttons,
// shown while the list is dragged, scroll to either end. The tab's replay loads its own copy of the
// building's layout and background atlas and always lets go of them again.
class ChildPanel_Build : public ChildPanelBase {
    ENG_COMPONENT(ChildPanel_Build)
public:
    static constexpr float kJumpHold = 0.8f;  // seconds the jump buttons stay after a drag
    static constexpr float kJumpFade = 0.2f;

    ChildPanel_Build() = default;
    ChildPanel_Build(const ChildPanel_Build& other) : ChildPanelBase(other) {}

    eng::Handle<BuildAreaInfoScrollviewUI::BuildAreaInfoScrollview> buildInfoScrollview;
    eng::Handle<eng::Image> BG;
    eng::Handle<eng::RectTransform> panelRect;
    eng::Handle<eng::Button> BottomBtn, UpBtn, closeViewBuildPanelBtn;
    eng::Handle<eng::CanvasGroup> scrollShowBtnTran;
    eng::Handle<eng::Node> BuildViewPanel;
    eng::Handle<BuildingTorvelItem> buildingTorvelItem;
    std::shared_ptr<eng::TextAsset> buildAnimDataAssetLoadHandle;
    std::shared_ptr<eng::SpriteAtlas> buildSpriteAtlasDataAssetLoadHandle;
    eng::Handle<BuildInfoItem> currentBuildInfoItem;
    std::vector<const cfg::BuildingItem*> rows;

    eng::Task<void> PlayViewBuildTorvel(BuildInfoItem* cell);
    eng::Task<std::optional<BuildSpriteAnimData>> LoadOstrelData(std::string resName);
    eng::Task<std::shared_ptr<eng::SpriteAtlas>> LoadSpriteAtlasData(std::string resName);
    void SetScrollBtnShow(bool isShow);
    void OnJumpScrollView(int index);
    void OnCloseViewBuildPanelBtn();
    void InitBuildInfoScrollview();
    void RefreshBG();
    void Find();
    // Drops the tab's own loaded layout and atlas.
    void ReleaseViewAssets();

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    int replaySerial_ = 0;
};
