#pragma once
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

namespace eng {
class Button;
class Node;
}  // namespace eng

// The rules of the season boards as one picture: the duel rules ("Img1_PVP") or the single-game rules
// ("Img1_PVE"). Shown with a PanelRankExplainData, or with no argument for the single-game rules.
class Panel_RankExplain : public BaseWindow {
    UI_WINDOW(Panel_RankExplain)
    UI_RES_PATH("UITemplates/Panel_Rank/Panel_RankExplain")
public:
    Panel_RankExplain() = default;
    Panel_RankExplain(const Panel_RankExplain& other) : BaseWindow(other) {}

    eng::Handle<eng::Node> Img1_PVE, Img1_PVP;
    eng::Handle<eng::Node> safearea;
    eng::Handle<eng::Button> btn_Close;

    void OnClcikBtn_Close();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
};
