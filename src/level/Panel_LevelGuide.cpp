/*
 * Lays out one guide step over the running level and ends it on a tap or a timer. Each show runs
 * InitPanel, which reads the manager's current step, shifts the cloud if the step asks for it,
 * picks the object to frame, and lets SetGuideInfo and then AdaptTipImg place the frame and the
 * tip around it. The tap listener and the two timers share isCanClick and isClick: the first says
 * whether a tap counts yet, the second tells AutoHide that the step was already answered.
 */
#include "level/Panel_LevelGuide.h"

#include <cmath>
#include <string>

#include "app/SpTools.h"
#include "config/cfg/TableClasses.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "level/Cloud_Level.h"
#include "level/LevelGuideManager.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/Panel_MainGame_Level.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIManager.h"

Panel_LevelGuide::Panel_LevelGuide(const Panel_LevelGuide& other) : BaseWindow(other) { eng::CopyFields(*this, other); }

void Panel_LevelGuide::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

// Null both when there is no manager and when the manager has no current step, so callers test the
// result before using it.
const cfg::LevelGuide* Panel_LevelGuide::currentLevelGuideData() const {
    LevelGuideManager* guides = LevelGuideManager::InstanceNotAutoCreate();
    return guides ? guides->currentLevelGuideData : nullptr;
}

void Panel_LevelGuide::OnInitProperty(UIWindowProperty& /*property*/) {
    // Neither size is listed in Fields, so a copied window gets them here and not from its source.
    cloudSize = {400, 286};
    offsetArea = {10, 10};
    InitUIEvent();
}

void Panel_LevelGuide::InitUIEvent() {
    // The listener keeps a handle instead of the raw pointer, so a click after the window is gone
    // finds null and does nothing.
    eng::Handle<Panel_LevelGuide> self(this);
    if (eng::Button* b = maskClickBtn.Get())
        b->onClick.AddListener([self] {
            Panel_LevelGuide* w = self.Get();
            if (!w || !w->isCanClick) return;
            // Set before CompleteGuide: should that call lay out another step at once, the reset
            // in InitPanel is not overwritten afterwards.
            w->isClick = true;
            if (LevelGuideManager* guides = LevelGuideManager::InstanceNotAutoCreate())
                guides->CompleteGuide(cfg::GuideCompleteType::ClickAny);
            w->isCanClick = false;
        });
}

void Panel_LevelGuide::OnShow(const UIWindowContextDataPtr& showData) {
    BaseWindow::OnShow(showData);
    InitPanel();
}

namespace {

Cloud_Level* LevelCloud() {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Panel_MainGame_Level* game = ui ? ui->GetWindow<Panel_MainGame_Level>(false, false) : nullptr;
    return game ? game->cloud.Get() : nullptr;
}

}  // namespace

void Panel_LevelGuide::InitPanel() {
    const cfg::LevelGuide* g = currentLevelGuideData();
    if (eng::RectTransform* panel = LevelPanel.Get()) panel->GetNode()->SetActive(true);
    // Both flags are cleared before the test for a step. With no step the method returns early and
    // starts no timer that would let taps count.
    isCanClick = false;
    isClick = false;
    if (!g) return;
    SetMaskActive(!g->IsHideMask);
    Cloud_Level* cloud = LevelCloud();
    // A CloudPosX of 1000 means "leave the cloud where it is". Other values replace x, keep y and
    // set z to 0. This has to come before the frame is placed, because the frame copies the
    // cloud's position below.
    if (cloud && g->CloudPosX != kKeepCloudX) {
        const eng::Vec3 at = cloud->node().GetLocalPosition();
        cloud->node().SetLocalPosition({g->CloudPosX, at.y, 0});
    }
    const cfg::MapPropType kind = g->GuideType.MapPropType;
    if (kind == cfg::MapPropType::None) {
        // A step without a prop kind frames the cloud; if there is no cloud, the frame goes to the
        // world origin.
        SetGuideInfo(cloud ? cloud->node().GetPosition() : eng::Vec3{}, cloudSize);
    } else {
        MapPropItemBase* chosen = nullptr;
        MapPropItemBase* last = nullptr;
        // Looks for the prop of the wanted kind whose local x is closest to 0. With props at -300,
        // 120 and 1200 the one at 120 is chosen; on a tie the earlier one in the list stays. A
        // prop 1000 or more away never beats the starting value and can only be framed through the
        // fallback `last`.
        float nearest = kFarX;
        if (MapPropLoadHelper* props = MapPropLoadHelper::InstanceNotAutoCreate())
            for (const auto& handle : props->outMapPropList) {
                MapPropItemBase* prop = handle.Get();
                if (!prop || prop->Kind() != kind) continue;
                last = prop;
                const float x = std::fabs(prop->node().GetLocalPosition().x);
                if (x < nearest) {
                    nearest = x;
                    chosen = prop;
                }
            }
        MapPropItemBase* shown = chosen ? chosen : last;
        if (shown) {
            // The margin is added once to each whole dimension, so a 120 x 80 shape gives a 130 x
            // 90 frame. Without a shape image the frame is just the 10 x 10 margin.
            eng::Vec2 size = offsetArea;
            if (eng::Image* shape = shown->shapeImage.Get())
                if (auto* rect = shape->GetNode()->GetComponent<eng::RectTransform>())
                    size = rect->GetSize() + offsetArea;
            SetGuideInfo(shown->node().GetPosition(), size);
        }
        // Must follow SetGuideInfo, which writes the step's own text into the same label. The
        // message says that the level has no guide object of this kind and that the table or the
        // level should be checked.
        if (!chosen) {
            const char* name = cfg::EnumName(kind);
            if (eng::Text* t = tipTxt.Get())
                t->SetText(eng::Format("此关卡没有引导物{0}的类型,请检查配置表或关卡", name ? name : ""));
        }
    }
    SetDelay().Forget();
}

// Hiding the mask hides the frame too, but SetGuideInfo still positions the hidden frame because
// AdaptTipImg measures from it.
void Panel_LevelGuide::SetMaskActive(bool isShowMask) {
    if (eng::RectTransform* m = mask.Get()) m->GetNode()->SetActive(isShowMask);
    if (eng::Image* h = HighLightImg.Get()) h->GetNode()->SetActive(isShowMask);
    if (!isShowMask) AutoHide().Forget();
}

void Panel_LevelGuide::SetGuideInfo(eng::Vec3 highLightPos, eng::Vec2 size) {
    const cfg::LevelGuide* g = currentLevelGuideData();
    if (!g) return;
    if (eng::Text* t = tipTxt.Get()) t->SetText(LocalizationMgr::GetString(g->GuidTxt));
    if (eng::Image* img = tipImg.Get()) {
        if (g->LevelGuideSpriteName.empty()) {
            img->GetNode()->SetActive(false);
        } else {
            img->GetNode()->SetActive(true);
            img->SetSprite(SpTools::GetLevelGuidSprite(g->LevelGuideSpriteName));
        }
    }
    // The position is in world space, as both callers take it from GetPosition. AdaptTipImg reads
    // the frame's local position and size back, so it runs last.
    if (eng::Image* frame = HighLightImg.Get()) {
        frame->GetNode()->SetPosition(highLightPos);
        if (auto* rect = frame->GetNode()->GetComponent<eng::RectTransform>()) rect->SetSizeDelta(size);
    }
    AdaptTipImg();
}

void Panel_LevelGuide::AdaptTipImg() {
    const cfg::LevelGuide* g = currentLevelGuideData();
    eng::RectTransform* tip = TipPanel.Get();
    eng::Image* frame = HighLightImg.Get();
    auto* rect = frame ? frame->GetNode()->GetComponent<eng::RectTransform>() : nullptr;
    if (!g || !tip || !rect) return;
    const eng::Vec3 local = frame->GetNode()->GetLocalPosition();
    const float y = local.y;
    const float h = rect->GetSizeDelta().y;
    const eng::Vec3 at = tip->GetNode()->GetLocalPosition();
    float newY;
    // With pivot y 1 the tip hangs below the frame, 10 under its lower edge but no higher than the
    // default. With the default 596, a frame at y 500 and 286 high ends at 357, so the tip's top
    // goes to 347; a frame at y 800 ends at 657 and the tip stays at 596.
    if (g->GuideType.MapPropType == cfg::MapPropType::None) {
        tip->SetPivot({tip->GetPivot().x, 1});
        newY = y - h / 2 < tipPanelPosYDefault_PivotUp ? y - h / 2 - 10 : tipPanelPosYDefault_PivotUp;
    } else {
        // With pivot y 0 the tip stands above the prop. With the default 0, a frame at y 100 and
        // 90 high tops out at 145 and puts the tip at 155; one at y -200 leaves it at 0. The
        // frame's local y is used directly as the tip's, so both parents must share one coordinate
        // space.
        tip->SetPivot({tip->GetPivot().x, 0});
        newY = y + h / 2 > tipPanelPosYDefault ? y + h / 2 + 10 : tipPanelPosYDefault;
    }
    tip->GetNode()->SetLocalPosition({at.x, newY, at.z});
}

eng::Task<void> Panel_LevelGuide::SetDelay() {
    eng::Handle<Panel_LevelGuide> self(this);
    co_await eng::Delay(kTapDelayMs);
    // The window may be destroyed during the wait, so it is reached through the handle and not
    // through `this`.
    if (Panel_LevelGuide* w = self.Get()) w->isCanClick = true;
}

eng::Task<void> Panel_LevelGuide::AutoHide() {
    eng::Handle<Panel_LevelGuide> self(this);
    co_await eng::Delay(kAutoHideMs);
    Panel_LevelGuide* w = self.Get();
    // Nothing is left to do if the window is gone, no longer visible or already tapped; completing
    // here as well would answer the step twice.
    if (!w || !w->GetNode()->ActiveInHierarchy() || w->isClick) co_return;
    // Hiding comes before CompleteGuide, so if completion shows this window again, that show is
    // not undone.
    w->Hide();
    if (LevelGuideManager* guides = LevelGuideManager::InstanceNotAutoCreate())
        guides->CompleteGuide(cfg::GuideCompleteType::ClickAny);
    w->isCanClick = false;
}

void Panel_LevelGuide::Find() {
    eng::Node* root = GetNode();
    TipPanel = Finder::Bind<eng::RectTransform>(root, "TipPanel");
    HighLightImg = Finder::Bind<eng::Image>(root, "HighLightImg");
    tipTxt = Finder::Bind<eng::Text>(root, "tipTxt");
    maskClickBtn = Finder::Bind<eng::Button>(root, "maskClickBtn");
    LevelPanel = Finder::Bind<eng::RectTransform>(root, "LevelPanel");
    mask = Finder::Bind<eng::RectTransform>(root, "mask");
    tipImg = Finder::Bind<eng::Image>(root, "tipImg");
}
