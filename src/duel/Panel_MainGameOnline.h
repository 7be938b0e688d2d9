#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/GObjPool_WithPopList.h"
#include "app/Timer_Stopwatch.h"
#include "duel/DuelBoxFrame.h"
#include "duel/GadgetPlaceholders.h"
#include "duel/IPMSynchrodata.h"
#include "duel/PMLocal.h"
#include "duel/Panel_MainGameOLBase.h"
#include "engine/canvas/RawImage.h"
#include "engine/task/Task.h"
#include "play/GadgetBase.h"
#include "play/GadgetButton.h"
#include "play/GadgetUseEnum.h"

class Combo_PM_OL;
class PMRumoMgr;
class MainGame_AI_PVP;
class OnlineTimeBar;
class MainGameBG;
class Collider_Wall;
class PlumoraOnline;
class ShowBoxGroup;
class ShowBoxView;
namespace eng {
class Camera;
}
class Plumora;
namespace cfg {
class LB_GadgetConfig;
class LB_GadgetSettingConfig;
class GadgetData;
}  // namespace cfg

// The duel screen: the own box (played like the classic box with duel pieces), both clock bars, both
// combo displays, the duel's gadget bar, the idle auto-drop and the pause button. It reports the own box
// on the own side's event hub, answers the snapshot requests, declares the own end (line, time, the
// opponent gone), explodes its pieces at the judged end and opens the result windows. The opponent's half
// shows the mirrored box's picture (showRawImg). Opened when a duel has loaded (DuelFlow), with the argument
// "Online" or "AI"; it hears the judged end from the duel manager's events and answers its box's snapshots.
class Panel_MainGameOnline : public Panel_MainGameOLBase, public IPMSynchrodata {
    UI_WINDOW(Panel_MainGameOnline)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Game/Panel_MainGameOnline")
public:
    static constexpr float kIdleDropSeconds = 8;
    static constexpr float kIdleLabelBelow = 4;
    static constexpr int kConnectivityFrames = 10;
    static constexpr int kBoomStepMs = 100;
    static constexpr float kGadgetButtonStep = 200;
    static constexpr float kMirrorUnit = 18;  // canvas units per box unit in the opponent's copy
    static constexpr float kMirrorMargin = 4;       // canvas units of the copy's picture beside its box
    static constexpr float kMirrorCardBorder = 20;  // the card around the copy's picture, both sides

    Panel_MainGameOnline();
    Panel_MainGameOnline(const Panel_MainGameOnline& other);

    eng::Handle<Combo_PM_OL> combo_PM;
    eng::Handle<Combo_PM_OL> combo_Other;
    eng::Handle<PlumoraOnline> plumora_Prb;
    eng::Handle<eng::Node> btn_pauseOnline;
    eng::Handle<OnlineTimeBar> ownBar;
    eng::Handle<OnlineTimeBar> otherBar;
    eng::Handle<eng::Text> txt_otherPlayerName;
    eng::Handle<::MainGameBG> MainGameBG;
    eng::Handle<eng::Text> txt_TimeOutLose;
    // The computer opponent's box (its scene object is active only in a bot duel).
    eng::Handle<eng::Node> AI;
    eng::Handle<MainGame_AI_PVP> mainGame_AI_PVP;
    eng::Handle<Collider_Wall> collider_Wall;
    eng::Handle<eng::Node> trans_CusBGPos;
    eng::Handle<eng::Text> text_fps;
    eng::Handle<eng::RawImage> showRawImg;
    // The opponent's box, live from its notices and snapshots, in the box-view rig whose camera draws it
    // into showRawImg's texture.
    eng::Handle<ShowBoxView> showBoxView;
    eng::Handle<ShowBoxGroup> showBoxGroup;
    eng::Handle<eng::Camera> boxCamera;
    // The own box's container: the wire frame of the pieces is measured from its walls.
    eng::Handle<eng::Node> tra_Box;
    // The paged boards' panel, opened by "btn_Rank" and closed by "closeRankBtn".
    eng::Handle<eng::Node> RankPanel;

    eng::Handle<eng::Node> parent_GadgetButton;
    eng::Handle<GadgetButton> template_GadgetButton;
    eng::Handle<eng::Node> template_NoGadgetButton;
    eng::Handle<eng::Node> parent_Gadgets;
    std::unique_ptr<GObjPool_WithPopList<GadgetButton>> pool_GadgetButton;
    GadgetPlaceholders pool_NoGadgetButton;
    std::map<int, eng::Handle<GadgetButton>> dic_GadgetButton;
    std::map<int, eng::Handle<GadgetBase>> gadgetDic;
    std::map<int, PMLocal> gadgetSyncCacheDic;
    const cfg::LB_GadgetConfig* lb_GadgetConfig = nullptr;
    const cfg::LB_GadgetSettingConfig* lb_GadgetSettingConfig = nullptr;

    std::unique_ptr<Timer_Stopwatch> timeOutLose;
    bool isEndTrigger = false;
    bool is_s_single_gadget_use = false;
    int triggerConnectedStep = 0;
    std::function<void()> BoomEnd;
    int countdownIdfps = 0;
    bool isOnLineGame = false;

    // The duel this window plays (DuelFlow hands it over as the show argument's main value).
    void UseDuel(PMRumoMgr& duel);
    PMRumoMgr* Duel() const { return manager_.Get(); }
    // The own box as this window's pieces (and the computer opponent's) see it.
    const DuelBoxFrame& OwnFrame() const { return *ownFrame_; }
    void InitGame();
    void RefreshTimeOutLose();
    void OnDropPlumora(Plumora* piece);
    void TriggerLose(GameWinType gameWinType);
    void TriggerCombo_Other(int level);
    void OnTriggerOtherPlayerLeave();
    eng::Rect GetPMGameRect() const;
    void OnGadgetUsed(bool success, GadgetUseEnum phase, const cfg::GadgetData* row, Plumora* piece,
                      eng::Vec3 position);
    int PlaceholderCount() const;
    // The running end-of-duel explosion (awaitable by tests); empty before the first.
    eng::Task<void>& BoomTask() { return boomTask_; }
    // The result post of the last EndLoseAction: whether a result and a top-piece time were sent.
    std::pair<bool, bool> LastPost() const { return lastPost_; }

    void BoomAction(bool doAnimate, std::function<void()> boomEnd);
    void BeforeLose();
    void SyncPlumoraData(std::map<std::string, PMLocal>& map) override;

    void OnInitClould() override;
    void InitPipeline() override;
    void Lose() override;
    void EndLoseAction() override;
    void Save() override {}

protected:
    void OnInit() override;
    void OnStart() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnUpdate() override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnDestroyWindow() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.combo_PM, s.combo_Other, s.plumora_Prb, s.btn_pauseOnline, s.ownBar, s.otherBar,
                 s.txt_otherPlayerName, s.MainGameBG, s.txt_TimeOutLose, s.AI, s.mainGame_AI_PVP, s.collider_Wall,
                 s.trans_CusBGPos, s.text_fps, s.showRawImg, s.showBoxView, s.showBoxGroup, s.boxCamera, s.tra_Box,
                 s.parent_GadgetButton, s.template_GadgetButton, s.template_NoGadgetButton, s.parent_Gadgets,
                 s.RankPanel);
    }

private:
    void SetUpGadgetBar();
    void SetUpMirror(PMRumoMgr& duel);
    void FrameMirrorToBox();
    eng::Handle<PMRumoMgr> manager_;
    std::vector<eng::Subscription> duelSubscriptions_;
    eng::Vec2 ownBoxSize_{6, 7};  // inner size of the own box, box units
    // Each window its own: a copy made from the template does not share the template's.
    std::shared_ptr<DuelBoxFrame> ownFrame_ = std::make_shared<DuelBoxFrame>();
    void SendPvpResult2Server(bool result, bool topPiece);
    static eng::Task<void> Boom(eng::Handle<Panel_MainGameOnline> self, std::vector<eng::Handle<Plumora>> pieces);
    eng::Task<void> boomTask_;
    std::pair<bool, bool> lastPost_{false, false};
    bool idleRetry_ = false;  // the idle drop ran out and was refused; retried each frame
};
