/*
 * Fills the tab with the building rows in reverse table order and runs the replay of one building
 * in the view panel. A replay clears the previous one, loads the layout and then the atlas,
 * publishes both in the shared helper, shows the panel and hands over to the building view. A
 * serial number, raised by each start and each close, tells a coroutine after a wait whether it is
 * still the latest. The jump buttons appear during a drag and fade out after it.
 */
#include "home/ChildPanel_Build.h"

#include <algorithm>

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "home/BuildAreaManager.h"
#include "home/BuildInfoItem.h"
#include "home/BuildResLoadHelper.h"
#include "home/Panel_BuildAreaBG.h"
#include "ui/Finder.h"

void ChildPanel_Build::Find() {
    eng::Node* root = GetNode();
    buildInfoScrollview = Finder::Bind<BuildAreaInfoScrollviewUI::BuildAreaInfoScrollview>(root, "buildInfoScrollview");
    BG = Finder::Bind<eng::Image>(root, "BG");
    // This is the tab's own rectangle, not a child's; RefreshBG measures the background against
    // it.
    panelRect = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    BottomBtn = Finder::Bind<eng::Button>(root, "BottomBtn");
    UpBtn = Finder::Bind<eng::Button>(root, "UpBtn");
    scrollShowBtnTran = Finder::Bind<eng::CanvasGroup>(root, "scrollShowBtnTran");
    closeViewBuildPanelBtn = Finder::Bind<eng::Button>(root, "closeViewBuildPanelBtn");
    BuildViewPanel = Finder::Bind<eng::Node>(root, "BuildViewPanel");
    buildingTorvelItem = Finder::Bind<BuildingTorvelItem>(root, "buildingTorvelItem");
}

void ChildPanel_Build::OnInit() {
    Find();
    // The rows point into the config table and do not own its entries. Clearing first keeps a
    // repeated init from listing buildings twice.
    rows.clear();
    if (const auto* table = BuildAreaManager::Instance()->lb_BuildingItemConfig)
        for (const cfg::BuildingItem& row : table->DataList()) rows.push_back(&row);
    // Index 0 becomes the table's last entry. With 12 buildings the up button goes to 0 and the
    // bottom button to 11.
    std::reverse(rows.begin(), rows.end());
    // The callbacks hold a handle instead of this, so a call after the tab is gone does nothing.
    eng::Handle<ChildPanel_Build> self(this);
    const int count = static_cast<int>(rows.size());
    if (eng::Button* b = BottomBtn.Get())
        b->onClick.AddListener([self, count] {
            if (ChildPanel_Build* p = self.Get()) p->OnJumpScrollView(count - 1);
        });
    if (eng::Button* b = UpBtn.Get())
        b->onClick.AddListener([self] {
            if (ChildPanel_Build* p = self.Get()) p->OnJumpScrollView(0);
        });
    if (auto* list = buildInfoScrollview.Get()) {
        list->onDrag = [self] {
            if (ChildPanel_Build* p = self.Get()) p->SetScrollBtnShow(true);
        };
        list->onEndDrag = [self] {
            if (ChildPanel_Build* p = self.Get()) p->SetScrollBtnShow(false);
        };
    }
    if (eng::Button* b = closeViewBuildPanelBtn.Get())
        b->onClick.AddListener([self] {
            if (ChildPanel_Build* p = self.Get()) p->OnCloseViewBuildPanelBtn();
        });
    if (eng::CanvasGroup* g = scrollShowBtnTran.Get()) g->GetNode()->SetActive(false);
    if (eng::Node* view = BuildViewPanel.Get()) view->SetActive(false);
}

void ChildPanel_Build::OnRefresh() {
    InitBuildInfoScrollview();
    RefreshBG();
}

void ChildPanel_Build::InitBuildInfoScrollview() {
    // The refresh is started without waiting, so OnRefresh goes straight on to the background.
    if (auto* list = buildInfoScrollview.Get()) list->RefreshScrollview(rows, -1).Forget();
}

void ChildPanel_Build::RefreshBG() {
    eng::Image* bg = BG.Get();
    eng::RectTransform* rect = panelRect.Get();
    if (!bg || !rect) return;
    const float own = bg->GetNode()->GetComponent<eng::RectTransform>()->GetSize().y;
    // Crops the picture to the tab's height rather than squeezing it: a tab 1500 high over a
    // picture 2000 high gives 0.75. A taller tab is capped at 1, and a picture of height 0 is left
    // alone to avoid the division.
    if (own > 0) bg->SetFillAmount(std::min(1.0f, rect->GetSize().y / own));
}

// Returns no value if the asset does not load, its text does not parse or the tab is gone by then;
// all three log the same message.
eng::Task<std::optional<BuildSpriteAnimData>> ChildPanel_Build::LoadOstrelData(std::string resName) {
    eng::Handle<ChildPanel_Build> self(this);
    auto text =
        co_await ResourceManager::BuiltInResources().LoadAsync<eng::TextAsset>(BuildResLoadHelper::LayoutPath(resName));
    ChildPanel_Build* tab = self.Get();
    std::optional<BuildSpriteAnimData> layout = text && tab ? BuildSpriteAnimData::Parse(text->Text()) : std::nullopt;
    if (!layout) {
        ZelmorDebug::LogError("加载建造图集资源出错" + resName);
        co_return std::nullopt;
    }
    tab->buildAnimDataAssetLoadHandle = text;
    co_return layout;
}

eng::Task<std::shared_ptr<eng::SpriteAtlas>> ChildPanel_Build::LoadSpriteAtlasData(std::string resName) {
    eng::Handle<ChildPanel_Build> self(this);
    auto atlas = co_await ResourceManager::BuiltInResources().LoadAsync<eng::SpriteAtlas>(
        BuildResLoadHelper::AtlasPath("BuildBG" + resName));
    ChildPanel_Build* tab = self.Get();
    if (!atlas || !tab) {
        ZelmorDebug::LogError("加载建造图集资源出错" + resName);
        co_return nullptr;
    }
    // The tab holds its own reference until ReleaseViewAssets, besides the one returned to the
    // caller.
    tab->buildSpriteAtlasDataAssetLoadHandle = atlas;
    co_return atlas;
}

void ChildPanel_Build::ReleaseViewAssets() {
    buildAnimDataAssetLoadHandle.reset();
    buildSpriteAtlasDataAssetLoadHandle.reset();
    BuildResLoadHelper* res = BuildResLoadHelper::InstanceNotAutoCreate();
    // When the replay shares its atlas with the current building, the helper's view pointer stays
    // as it is; a different atlas is let go.
    if (res && res->viewBuildBGAtlas && res->viewBuildBGAtlas != res->currentBuildBGAtlas)
        res->viewBuildBGAtlas.reset();
}

eng::Task<void> ChildPanel_Build::PlayViewBuildTorvel(BuildInfoItem* cell) {
    eng::Handle<ChildPanel_Build> self(this);
    if (!cell || !cell->buildingItem) co_return;
    // The row is taken from the cell before the first wait, and the cell is not read again
    // afterwards.
    const cfg::BuildingItem* row = cell->buildingItem;
    // If replay 1 is still loading when a second one starts, the counter becomes 2. Replay 1 then
    // finds 1 != 2 on waking and leaves without touching the panel.
    const int serial = ++replaySerial_;
    // A replay started over another one ends that one and lets go of its pair first.
    if (BuildingTorvelItem* view = buildingTorvelItem.Get()) {
        // Cancelling comes before recycling, so that the old replay is told to stop before its
        // parts return to the pool.
        view->CancelViewTokenSource();
        view->RecycleViewOutPart();
    }
    ReleaseViewAssets();
    currentBuildInfoItem = eng::Handle<BuildInfoItem>(cell);
    std::optional<BuildSpriteAnimData> layout = co_await LoadOstrelData(row->BuildResName);
    if (!self || serial != self->replaySerial_ || !layout) co_return;
    std::shared_ptr<eng::SpriteAtlas> atlas = co_await self->LoadSpriteAtlasData(row->BuildResName);
    if (!self || serial != self->replaySerial_ || !atlas) {
        // Only the latest replay may release here. An outdated one would drop the assets that its
        // successor has just loaded.
        if (self && serial == self->replaySerial_) self->ReleaseViewAssets();
        co_return;
    }
    BuildResLoadHelper* res = BuildResLoadHelper::Instance();
    res->viewBuildSpriteAnimData = std::move(layout);
    res->viewBuildBGAtlas = atlas;
    BuildingTorvelItem* view = self->buildingTorvelItem.Get();
    if (!view) co_return;
    // The new background is set while the panel may still be hidden, so opening it does not show
    // the previous building.
    view->SetBg(atlas->GetSprite("BG"), *res->viewBuildSpriteAnimData, "pop");
    if (eng::Node* panel = self->BuildViewPanel.Get()) panel->SetActive(true);
    co_await eng::NextFrame();
    // The frame's wait gives room for a close or another start, so the serial and the view are
    // both looked up again.
    if (!self || serial != self->replaySerial_) co_return;
    view = self->buildingTorvelItem.Get();
    if (!view) co_return;
    // Cancellation is the normal way for a replay to be ended early, so the exception stops here
    // and is not treated as an error.
    try {
        co_await view->PlayCurrentBuildItmeView(row, BuildPartAnimTriggerType::InfoView,
                                                Panel_BuildAreaBG::kReplayIntervalMs);
    } catch (const eng::TaskCanceledException&) {
    }
}

void ChildPanel_Build::OnCloseViewBuildPanelBtn() {
    if (eng::Node* panel = BuildViewPanel.Get()) panel->SetActive(false);
    // Raising the serial stops a replay that is still loading; the token below stops one that is
    // already playing. Both are needed, because a loading replay has no token source of its own
    // yet.
    ++replaySerial_;
    BuildingTorvelItem* view = buildingTorvelItem.Get();
    if (view) view->CancelViewTokenSource();
    BuildInfoItem* cell = currentBuildInfoItem.Get();
    if (cell && cell->buildingItem && cell->buildingItem->Id != BuildAreaManager::Instance()->currentBuildingID())
        ZelmorDebug::Log("释放view");
    // The tab's loads are its own even for the current building, so they always go.
    ReleaseViewAssets();
    // Comes after the cancel above, for the same reason as when a replay starts.
    if (view) view->RecycleViewOutPart();
}

void ChildPanel_Build::SetScrollBtnShow(bool isShow) {
    eng::CanvasGroup* group = scrollShowBtnTran.Get();
    if (!group) return;
    // A fade left from an earlier drag must go first, or it would hide the buttons in the middle
    // of the new one.
    eng::tween::KillTweensOf(scrollShowBtnTran);
    if (isShow) {
        // A stopped fade can leave the alpha anywhere between 0 and 1, so it is reset before
        // showing.
        group->alpha = 1;
        group->GetNode()->SetActive(true);
        return;
    }
    eng::Handle<eng::CanvasGroup> g(group);
    eng::Sequence seq = eng::tween::NewSequence();
    // Fading from 1 to 1 changes nothing visible and serves as the hold. After 0.8 s the real fade
    // takes 0.2 s, and the node is switched off at about 1 s.
    seq.Append(eng::tween::Fade(g, 1.0f, kJumpHold));
    seq.Append(eng::tween::Fade(g, 0.0f, kJumpFade));
    seq.AppendCallback([g] {
        if (eng::CanvasGroup* c = g.Get()) c->GetNode()->SetActive(false);
    });
    // Ties the sequence to the group, so that KillTweensOf on the same group can find and stop it.
    seq.SetTarget(eng::Handle<eng::Object>(group));
}

void ChildPanel_Build::OnJumpScrollView(int index) {
    if (eng::CanvasGroup* g = scrollShowBtnTran.Get()) {
        // Hides the buttons at once instead of fading. The running sequence is killed so that it
        // cannot act on them during the scroll.
        eng::tween::KillTweensOf(scrollShowBtnTran);
        g->GetNode()->SetActive(false);
    }
    if (auto* list = buildInfoScrollview.Get()) list->SmoothScrollTo(index);
}
