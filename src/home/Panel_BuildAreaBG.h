#pragma once
#include <string>

#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/task/Task.h"
#include "home/BuildingTorvelItem.h"
#include "ui/BaseWindow.h"

class Panel_Welcome;

enum class BuildAreaBGLayer { BG = 0, Top = 1 };

// The lowest window: the current building behind the home window. It runs the home screen's building
// sequences (a paid task's parts coming in, the replay of a finished building and its skip), sliding the
// home window out and back and blocking its input meanwhile.
class Panel_BuildAreaBG : public BaseWindow {
    UI_WINDOW(Panel_BuildAreaBG)
    UI_RES_PATH("UITemplates/Panel_BuildAreaBG/Panel_BuildAreaBG")
public:
    static constexpr int kReplayIntervalMs = 600;

    Panel_BuildAreaBG() = default;
    Panel_BuildAreaBG(const Panel_BuildAreaBG& other) : BaseWindow(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::RectTransform> BuildArearBGTran;
    eng::Handle<BuildingTorvelItem> buildingTorvelItem;
    eng::Handle<eng::Button> SkipBtn;
    eng::Handle<eng::Text> tipSkipTxt;
    const cfg::BuildingTask* startBuildingTask = nullptr;

    Panel_Welcome* panel_Welcome();
    eng::Task<void> StartBuild(const cfg::BuildingTask& task);
    eng::Task<void> PlayViewBgOnRewardPanelCloseAnim();
    eng::Task<void> OnSkipOnCompleteAnim();
    eng::Task<void> OnBuildAnimComplete();
    void OnCompleteBuildAnim();
    void SetSkipShow(bool isShow, bool isAnim);
    void SetBuildAreaBGLayer(BuildAreaBGLayer layer) {
        SetComponentLayerName(layer == BuildAreaBGLayer::BG ? "BG" : "pop");
    }
    void SetComponentLayerName(const std::string& layerName);
    static eng::Task<void> PlayAreaProgress();

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.BuildArearBGTran, s.buildingTorvelItem, s.SkipBtn, s.tipSkipTxt);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;

private:
    // The home window's area button redraws its state (nothing without home).
    static void RefreshAreaButton();

    eng::Handle<Panel_Welcome> _panel_Welcome;
};
