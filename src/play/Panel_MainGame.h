#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/task/Task.h"
#include "play/GadgetBase.h"
#include "play/GadgetButton.h"
#include "play/GadgetUseEnum.h"
#include "play/GameMediation.h"
#include "player/FruitData.h"
#include "ui/BaseWindow.h"

namespace eng {
struct Texture;
}
class Cloud;
class CloudController;
class Img_loseCtr;
class Collider_Wall;
class MainGameBG;
class PlumorasReader;
class Plumora;
class GImage_SizeAdaptive;
class Rank_DragModel;
class ICloudDroper;
class StarShower;
namespace cfg {
class LB_GameConfigurationConfig;
class LB_GadgetConfig;
class GadgetData;
}  // namespace cfg

// The classic (endless) game: one box with its dropper, input, dead line, walls, backdrop and pause panel,
// the score labels and the next-piece preview. Every show starts a new game or continues the unfinished
// one; leaving, pausing the application or quitting saves it. The dead line hands the game to the revive
// offer and the lose sequence, which run inside this window and end in the game-over window.
//
// Subscriptions to long-lived events are tokens held by the window, released when it is destroyed.
class Panel_MainGame : public BaseWindow {
    UI_WINDOW(Panel_MainGame)
    UI_RES_PATH("UITemplates/MainGame/Panel_MainGame")
public:
    // Level of the pieces a revive keeps: above maxLevel - kReviveKeepOffset.
    static constexpr int kReviveKeepOffset = 4;
    static constexpr int kReviveRearmMs = 1000;
    static constexpr int kLosePopTotalMs = 2500;
    // Play rewrites the stored unfinished game after drops and merges, at most this often (real seconds),
    // so a kill loses only the last moments of a game.
    static constexpr float kSnapshotInterval = 0.25f;
    static constexpr float kGadgetButtonStep = 200;  // canvas units between gadget buttons

    Panel_MainGame();
    Panel_MainGame(const Panel_MainGame& other);

    eng::Handle<eng::RectTransform> safeArea;
    eng::Handle<eng::Node> tra_randPM;
    eng::Handle<GImage_SizeAdaptive> img_pm1;
    eng::Handle<eng::Text> txt_step;
    eng::Handle<eng::RectTransform> _rect;
    eng::Handle<eng::BoxCollider2D> coll_lose;
    eng::Handle<eng::Image> img_lose;
    eng::Handle<eng::Node> tra_pause;
    eng::Handle<eng::Node> tra_challengeLose;
    eng::Handle<eng::Text> txt_score;
    eng::Handle<eng::Text> txt_HighestScore;
    eng::Handle<eng::Node> mask;
    eng::Handle<PlumorasReader> plumorasReader;
    eng::Handle<::MainGameBG> MainGameBG;
    eng::Handle<Cloud> cloud;
    eng::Handle<CloudController> cloudController;
    eng::Handle<Img_loseCtr> img_LoseCtr;
    eng::Handle<Collider_Wall> collider_Wall;
    eng::Handle<eng::Node> trans_CusBGPos;
    eng::Handle<eng::RectTransform> CropRect;
    // Where the game-over picture is cut from, on the screen: the crop frame, grown to hold the dropper
    // as it is drawn now (a skin may draw past the dropper's frame), within the screen.
    eng::Rect LoseCropRect() const;
    eng::Handle<Rank_DragModel> rank;
    // The leaderboard panel and the buttons that open and close it.
    eng::Handle<eng::Node> RankPanel;
    eng::Handle<eng::Node> img_ScoreBtn;
    eng::Handle<eng::Node> closeRankBtn;
    // The star counter and the parent of flying stars.
    eng::Handle<StarShower> starShower;
    eng::Handle<eng::Node> trans_StarParent;

    std::vector<eng::Handle<eng::Node>> curHideTrans;
    std::vector<eng::Handle<eng::Node>> curShowTrans;
    eng::Vec2 _losePos{};
    bool _canAlive = true;
    float timeStart = 0;  // real seconds since start-up
    int MaxPMNum = 0;
    bool isADGetPM = false;
    bool isADRevive = false;
    int starGet = 0;                             // stars gained since the last start or continue
    std::vector<std::pair<int, int>> gadgetUse;  // gadget id and uses this game
    // The render target size of the game-over picture, made once per window.
    int loseRTWidth = 0;
    int loseRTHeight = 0;
    std::shared_ptr<eng::Texture> loseTex;
    bool half = false;
    const cfg::LB_GameConfigurationConfig* lb_GameConfigurationConfig = nullptr;

    std::unique_ptr<GObjPool_WithPopList<GadgetButton>> pool_GadgetButton;
    eng::Handle<eng::Node> parent_GadgetButton;
    eng::Handle<GadgetButton> template_GadgetButton;
    std::map<int, eng::Handle<GadgetButton>> dic_GadgetButton;
    eng::Handle<eng::Node> parent_Gadgets;
    std::map<int, eng::Handle<GadgetBase>> gadgetDic;
    const cfg::LB_GadgetConfig* lb_GadgetConfig = nullptr;

    // The play area handed to the gadgets: x, y the world centre between the walls and between the dead
    // height and the bottom; width and height in the window's local space.
    eng::Rect GetPMGameRect() const;
    // Builds the six leaderboard pages from the leaderboard cache and the player's own lists.
    void RefreshRank();
    // Every merge of the classic game, with the new piece's level: may raise the high-level merge offer.
    void TriggerPMMergeTip(int level);
    // The phase handler of every gadget of the bar.
    void OnGadgetUsed(bool success, GadgetUseEnum phase, const cfg::GadgetData* row, Plumora* piece,
                      eng::Vec3 position);

    int step() const { return _step; }
    void step(int value);

    // Starts a game: a new one, or the unfinished one once.
    void RestartGame();
    // Saves, ends the game and returns to the home window (through onExitToHome).
    void ExitGame();
    // Raised as the classic game is left for home; the home folder shows its window on it.
    static inline eng::Event<> onExitToHome;

    void CheckAlive();
    void LoseAction();
    void ClearLowLevelPM();

    // The panel animations of the pause panel and the second panel (ignored while the same one runs).
    void ShowTransAnimation(eng::Node* panel, std::function<void()> done = {});
    void HideTransAnimation(eng::Node* panel, std::function<void()> done = {});

    // The lose sequence and the end-of-game task (awaitable by tests); empty before the first game over.
    eng::Task<void>& LoseTask() { return loseTask_; }
    eng::Task<void>& EndTask() { return endTask_; }
    // The best and last score and the personal lists were stored for this game.
    bool ScoreStored() const { return scoreStored_; }

    virtual void OnInitClould();
    virtual void InitPipeline();
    virtual void Lose();
    virtual void AniEnd();
    virtual void EndLoseAction();
    virtual void Save();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;
    // The back key closes the pause panel as its close button does; during play it does nothing.
    void OnAndroidBackDown() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroyWindow() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.safeArea, s.tra_randPM, s.img_pm1, s.txt_step, s._rect, s.coll_lose, s.img_lose, s.tra_pause,
                 s.tra_challengeLose, s.txt_score, s.txt_HighestScore, s.mask, s.plumorasReader, s.MainGameBG, s.cloud,
                 s.cloudController, s.img_LoseCtr, s.collider_Wall, s.trans_CusBGPos, s.CropRect, s.rank, s.RankPanel,
                 s.img_ScoreBtn, s.closeRankBtn, s.starShower, s.trans_StarParent);
    }

private:
    int _step = 0;
    void OnGameStateChange(GameState state);
    void _UpdatePieline(int now, int next);
    void _UpdateScore(int score);
    void OnPMMerge(int level, eng::Vec3 worldPos);
    void OnTriggerCustomDroper(const std::string& key, const std::any& value);
    // Grants the stars of a new piece of `level` and flies them from `worldPos` to the star counter.
    void GrantStars(int level, eng::Vec3 worldPos);
    void InitPipeline_New();
    void InitPipeline_Continue();
    void Revive(bool earned);
    void ShowPreview(int level);
    // The unfinished game's record, rewritten whole in one store write.
    void SaveSnapshot();
    // Best and last score and the personal lists, once per game.
    void StoreGameScore();
    // One button and one gadget per gadget row that has a gadget template.
    void InitGadgetBar();
    void StopGadgets();

    static eng::Task<void> LosePop(eng::Handle<Panel_MainGame> self, std::vector<eng::Handle<Plumora>> pieces,
                                   int delayMs);
    static eng::Task<void> EndOfGame(eng::Handle<Panel_MainGame> self);
    static eng::Task<void> RearmLater(eng::Handle<Panel_MainGame> self, std::uint32_t game);

    std::vector<eng::Subscription> subscriptions_;
    eng::Vec2 previewStart_{};
    bool started_ = false;
    bool scoreStored_ = false;
    bool dead_ = false;         // the dead line fired and no revive followed
    bool exited_ = false;       // left through ExitGame; the snapshot is already written
    bool snapshotDue_ = false;  // a drop or merge since the last snapshot
    float lastSnapshot_ = -1e9f;
    int snapshotLanded_ = 0;                 // landed pieces at the last snapshot
    std::vector<FruitData> snapshotFruits_;  // the periodic save's list, its storage kept
    bool snapshotRoomKept_ = false;          // the save has room for a full box's snapshot
    std::uint32_t game_ = 0;                 // changes with every RestartGame, so late tasks of an old game do nothing
    eng::Task<void> loseTask_;
    eng::Task<void> endTask_;
    eng::Task<void> rearmTask_;
};
