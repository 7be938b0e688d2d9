#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

namespace eng {
class Animator;
class Button;
class Text;
}  // namespace eng
class Rank_ThreeRank;

// The congratulation for a better day, month or all-time place, with the neighbour view of that board.
// Shown with a RankType_Time. Closing plays "RankUp_eff_out", then the classic game-over window follows
// (wired at start-up through onClosed).
class Panel_RankUp : public BaseWindow {
    UI_WINDOW(Panel_RankUp)
    UI_RES_PATH("UITemplates/Panel_Rank/Panel_RankUp")
public:
    Panel_RankUp() = default;
    Panel_RankUp(const Panel_RankUp& other) : BaseWindow(other) {}

    static inline eng::Event<> onClosed;

    eng::Handle<eng::Button> btn_Close;
    eng::Handle<Rank_ThreeRank> rank_ThreeRank;
    eng::Handle<eng::Animator> animator;
    eng::Handle<eng::Text> txt_Detial;

    void ClickBtn_Close();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;

private:
    bool closing_ = false;
};
