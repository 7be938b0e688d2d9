#pragma once
#include <map>
#include <string>
#include <vector>

#include "duel/TableTitleOnline.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/net/RoomTypes.h"
#include "play/GameMediation.h"
#include "ui/BaseWindow.h"

class OverSettle;
class RankText;

// The duel result window, opened by the duel window once the duel is judged (arguments "isWin",
// "gameWinType" and the duel's DuelTally as "tally"): who won and why, both sides' time budget, bonus time and high pieces, and the gold,
// collected plainly or multiplied through a rewarded video. Collecting grants exactly once per showing,
// then closes, leaves the duel and returns home with the mode chooser open.
class Panel_OnlineOver : public BaseWindow {
    UI_WINDOW(Panel_OnlineOver)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Over/Panel_OnlineOver")
public:
    static constexpr const char* kVideoPlacement = "OnlineSetleDobule";

    Panel_OnlineOver() = default;
    Panel_OnlineOver(const Panel_OnlineOver& other) : BaseWindow(other) {}

    eng::Handle<eng::Node> safeArea;
    eng::Handle<eng::Text> text_GameWin_1, text_GameWin_2, txt_ADMul;
    eng::Handle<eng::Button> btn_GetX2, btn_Get;
    eng::Handle<eng::Image> img_Trophy;
    eng::Handle<OverSettle> winSettle, loseSettle;
    std::map<TableTitleOnline, TableLineInfo> settleDataDic;
    bool isWin = false;
    int rewardGolds = 0;
    bool isAlreadyADs = false;
    bool videoPending = false;  // a video is open: further collect clicks wait for it
    // The players' score list (nothing in the game fills it yet): rows copied from rankText_prb under
    // parent, by user id and in their order, HEIGHT_RANK apart.
    static constexpr float kRankMoveSeconds = 0.8f;
    eng::Handle<eng::Node> parent;
    eng::Handle<RankText> rankText_prb;
    std::map<std::string, eng::Handle<RankText>> rankDic;
    std::vector<eng::Handle<RankText>> rankLists;
    float HEIGHT_RANK = 0;

    // The localized outcome text; empty for a win type outside 0 to 3.
    static std::string GetGameWinText(bool isWin, GameWinType gameWinType);

    void OnClickBtn_GetX2();
    void OnClickBtn_Get();
    void OnClose();
    // A row for each room player in order (place from 1, nickname, no score yet), then sorted.
    void InitRankText(const std::vector<eng::RoomPlayer>& players);
    // Scores by user id; an id without a row is logged.
    void SyncScore(const std::map<std::string, int>& scores);
    // Highest score first, equal scores by their place; each row moves to its line and takes its place.
    void RankSort();
    // Tests: whether the close has started (the reward was collected).
    bool Closing() const { return closing_; }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;

private:
    void Grant(int gold);
    bool closing_ = false;
};
