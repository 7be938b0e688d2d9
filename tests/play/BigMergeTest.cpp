/*
 * Drives the classic game frame by frame to check four things: the video offer for a big piece,
 * the stars paid for big merges, the all-purpose gadget's item and the ranking pages. The base
 * fixture replaces the game configuration before a test launches the game, so the levels and times
 * below follow from that table. Tests trigger merges, taps or scripted ad events, step a number of
 * frames and then read the result from the window and the singletons behind it. The gadget fixture
 * adds a recorder around the gadgets' use callbacks, so its tests can also check which phases were
 * reported and how often.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ClassicTestSupport.h"
#include "app/SoundSource.h"
#include "engine/canvas/Button.h"
#include "engine/input/Input.h"
#include "engine/platform/services/ScriptedAds.h"
#include "engine/scene/Node.h"
#include "play/AllPurposePM.h"
#include "play/Cloud.h"
#include "play/GadgetButton.h"
#include "play/Gadget_AllPurposePM.h"
#include "play/GameMediation.h"
#include "play/LevelManger.h"
#include "play/PMLight.h"
#include "play/PMMergeTipHelper.h"
#include "play/Panel_Gadget_AllPurposePM.h"
#include "play/Panel_MainGame.h"
#include "play/Panel_PMMergeTip.h"
#include "play/Plumora.h"
#include "player/GlobalDataManager.h"
#include "player/ItemNumLoader.h"
#include "player/PlayerSave_LevelManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/StarShower.h"
#include "ranking/RankManager.h"
#include "ranking/Rank_DragModel.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/Rankd.h"
#include "ui/BaseWindow.h"
#include "ui/UIManager.h"

namespace classictest {
namespace {

// Two numbers for one gadget: the first is its key in gadgetDic and dic_GadgetButton, the second
// the item number under which the player's stock is added and read. They are not interchangeable.
constexpr int kAllPurpose = 60004, kAllPurposeItem = 4;
// Waits are written as seconds times this, so 6 * kFps is 360 frames of game time.
constexpr int kFps = 60;

PlayerSave_PlayerDataManager& Player() { return *PlayerSave_PlayerDataManager::Instance(); }

// Designer values the cases below rely on: stars for levels 9 and 10 only, offers for 9 and 10.
const char* kConfig = R"([{
    "GoldAnimationCount_Divider": 10, "GoldAnimationBaseCount": 10, "GoldAnimationTime_Nor": 1.2,
    "GoldAnimationTime_Playing": 0.8, "StarAnimationTime_Playing": 1.0, "PMGet_AD_HighLevelPMs": [9, 10],
    "PVP_WinGold": 100, "PVP_FailGold": 30, "PVP_WinGold_Mul": 3.0, "PVP_FailGold_Mul": 2.0,
    "PVE_StarGet": [[9, 1], [10, 2]], "ComboresetTime": 5.0, "WinRewardGoldCount": 50,
    "LoseRewardGoldCount": 10, "WinRewardGoldCount_Mul": 3.0, "OneStaminaRecoverSecond": 1800,
    "MaxStaminaRecover": 5, "MaxGameLevel": 60, "BizarreSkinPackUserSkin": 3}])";

// Fixture for the offer, star and ranking tests, and the base of the gadget tests. It launches
// nothing by itself: a test calls Start() when its stored scores, items or services are in place.
class BigMergeTest : public ClassicTest {
protected:
    // Runs before the test body, so the table is already replaced when Start() launches the game.
    BigMergeTest() { OverrideTable("lb_gameconfigurationconfig", kConfig); }

    Panel_MainGame* Start() {
        Panel_MainGame* game = Launch();
        Frames(2);
        return game;
    }
    // May return null while the window has not been created, which is why OfferShown() tests the
    // pointer before asking whether it is shown.
    Panel_PMMergeTip* Offer() const { return UIManager::Instance()->GetWindow<Panel_PMMergeTip>(); }
    bool OfferShown() const { return Offer() && Offer()->IsShown(); }
    // Two touching pieces of `level` on the floor, which merge into level + 1.
    void MergeInto(int newLevel) {
        // The pieces are one level below the result, so MergeInto(10) places two of level 9. Their
        // centres lie 1.6 apart at the same height.
        Spawn(newLevel - 1, {-0.8f, kFloorY + 1.5f});
        Spawn(newLevel - 1, {0.8f, kFloorY + 1.5f});
    }
    // Takes the scripted ads through initialisation and a successful load, then marks a video as
    // ready. It is called again before a second video in the same test.
    void ReadyVideo() {
        ads->CompleteInit();
        ads->CompleteLoad(true);
        ads->ready = true;
    }
    void PressOffer(const char* name) {
        // A failed ASSERT leaves only this helper, not the calling test. The button is looked up
        // below the offer's own node, so one of the same name in the game window cannot be hit
        // instead.
        ASSERT_TRUE(OfferShown());
        Tap(name, Offer()->GetNode());
    }
    // What the silent output started, and which loops still go.
    int Played(const std::string& clip) const {
        // Counts starts since the list was last cleared, so a sound that has already ended still
        // counts. Clear StartedEffects() first to count within one case.
        const std::vector<std::string>& sounds = audio->StartedEffects();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
    std::vector<std::string> Looping() const { return audio->Loops(); }
    // A stopped loop fades out first.
    static int StopFadeFrames() { return static_cast<int>(SoundSource::kStopFadeSeconds * 60) + 2; }
};

TEST_F(BigMergeTest, TheOfferOpensAfterTheQuietTimeOncePerLevelPerGame) {
    // One run of the offer timer. Each merge waits its seconds before it is triggered, so {9, 0},
    // {10, 3} means level 9 at once and level 10 after 180 frames. openAfterLast counts from the
    // last trigger.
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> merges;  // new level, seconds after the previous one
        bool pauseInQuietTime;
        int offered;  // 0: no offer
        float openAfterLast;
    };
    const Case cases[] = {
        {"one level-9 merge", {{9, 0}}, false, 9, 6},
        {"9 then 10 three seconds later", {{9, 0}, {10, 3}}, false, 10, 6},
        {"10 then 9", {{10, 0}, {9, 3}}, false, 10, 6},
        {"a pause in the quiet time", {{9, 0}}, true, 0, 0},
        {"an unlisted level", {{8, 0}}, false, 0, 0},
    };
    Panel_MainGame* game = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window and reuse levels 9 and 10. A level is offered once per game,
        // so without a new game the later cases would find their levels already used up.
        game->RestartGame();
        Frames(2);
        for (auto [level, wait] : c.merges) {
            Frames(static_cast<int>(wait * kFps));
            game->TriggerPMMergeTip(level);
        }
        if (c.pauseInQuietTime) {
            // Seven seconds of pause outlast the six of quiet time, so the timer runs out while
            // the game is paused. Seven more in play show that the offer was not merely put off
            // until play resumed.
            GameMediation::m_GameState(GameState::pause);
            Frames(7 * kFps);
            GameMediation::m_GameState(GameState::playing);
            Frames(7 * kFps);
            EXPECT_FALSE(OfferShown()) << "a finish outside play keeps the level waiting for a later merge";
            continue;
        }
        if (!c.offered) {
            // Eight seconds is well past the six-second quiet time, so an offer that is merely due
            // would have opened by now.
            Frames(8 * kFps);
            EXPECT_FALSE(OfferShown());
            continue;
        }
        // Brackets the opening: 6 s is 360 frames, so the offer must still be closed at 358 and
        // open at 362. For two merges this also proves that the second one started the quiet time
        // again, since the first was three seconds earlier.
        Frames(static_cast<int>(c.openAfterLast * kFps) - 2);
        EXPECT_FALSE(OfferShown()) << "still quiet";
        Frames(4);
        ASSERT_TRUE(OfferShown());
        EXPECT_EQ(Offer()->txt_Num->GetText(), "1");
        EXPECT_NE(Offer()->uISpriteLoader->GetSprite(), nullptr) << "the player's skin of the level";
        game->RestartGame();  // also closes the offer without a grant
        EXPECT_FALSE(OfferShown());
    }
}

TEST_F(BigMergeTest, AContinuedGameThatOfferedALevelOffersItNoMore) {
    Panel_MainGame* game = Start();
    game->TriggerPMMergeTip(9);
    // Puts a piece in the box so that leaving has an unfinished game to store, which the relaunch
    // then continues.
    Spawn(3, {0, kFloorY + 0.6f});
    Frames(60);
    // Leaves well within the quiet time, so the offer has not been on screen yet. The level must
    // be stored as used from the merge on, not from the opening of the window.
    Press("btn_pause");
    Frames(30);
    Press("btn_main");
    Frames(30);
    // The relaunch returns the window to use from here on; the pointer from before it is replaced.
    game = Relaunch();
    Frames(2);
    EXPECT_TRUE(LevelManger::Instance()->pMGet_AD_HighLevelPMHashset().count(9));
    game->TriggerPMMergeTip(9);
    Frames(8 * kFps);
    EXPECT_FALSE(OfferShown());
}

TEST_F(BigMergeTest, TheOfferGuardsEarlyPressesAndGrantsOnlyAWatchedVideo) {
    Panel_MainGame* game = Start();
    ReadyVideo();
    game->TriggerPMMergeTip(10);
    Frames(6 * kFps + 2);
    ASSERT_TRUE(OfferShown());
    // Both buttons are pressed only moments after the opening. Neither may start a video or close
    // the window, so a tap meant for the game cannot answer the offer by accident.
    PressOffer("btn_OK");
    PressOffer("btn_Close");
    EXPECT_TRUE(ads->showRequests.empty()) << "presses inside the 1.5 s guard do nothing";
    EXPECT_TRUE(OfferShown());
    // These 90 frames are the full 1.5 s guard, counted from after the two presses, so it has
    // surely run out whatever time the presses took.
    Frames(kFps * 3 / 2);
    Snapshot("big_merge_offer.png");
    // A video without reward keeps the offer open and grants nothing.
    PressOffer("btn_OK");
    ASSERT_EQ(ads->showRequests.size(), 1u);
    EXPECT_TRUE(Offer()->IsVideoPlaying());
    // The same call closes an open offer when no video runs, as the table test above relies on.
    // Here the window must survive, because the result of the video is still to come.
    game->RestartGame();
    EXPECT_TRUE(OfferShown()) << "a playing video keeps its offer through a restart";
    // Shown and closed with no GrantReward() in between, which is how a video broken off early
    // looks to the game.
    ads->Display();
    ads->Close();
    Frames(2);
    EXPECT_TRUE(OfferShown());
    EXPECT_NE(Dropper()->GetNowPM()->cur_level, 10);
    // A watched one puts a level-10 piece in the dropper and closes the offer.
    ReadyVideo();
    PressOffer("btn_OK");
    // The reward arrives between display and close. Only this call differs from the first round,
    // so the level-10 piece can come from nothing else.
    ads->Display();
    ads->GrantReward();
    ads->Close();
    Frames(40);
    EXPECT_FALSE(OfferShown());
    ASSERT_NE(Dropper()->GetNowPM(), nullptr);
    EXPECT_EQ(Dropper()->GetNowPM()->cur_level, 10);
    EXPECT_TRUE(game->isADGetPM);
}

// Over a dimmed box; the back key declines it as its close button does, once the guard is over.
TEST_F(BigMergeTest, TheBackKeyDeclinesTheDimmedOfferLikeItsCloseButton) {
    Panel_MainGame* game = Start();
    // With a video ready, a wrongly accepted offer would leave a show request behind. That gives
    // the check for an empty request list its meaning.
    ReadyVideo();
    game->TriggerPMMergeTip(10);
    Frames(6 * kFps + 2);
    ASSERT_TRUE(OfferShown());
    EXPECT_TRUE(Offer()->HasColliderBg()) << "the box under the offer is dimmed";
    // Two seconds, to be past the 1.5 s guard; before that the key would be ignored like a press
    // on the button.
    Frames(kFps * 2);
    eng::Input::FeedKeyDown(eng::Key::Escape);
    Frames(1);
    eng::Input::FeedKeyUp(eng::Key::Escape);
    Frames(40);
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(ads->showRequests.empty());
    ASSERT_NE(Dropper()->GetNowPM(), nullptr);
    EXPECT_NE(Dropper()->GetNowPM()->cur_level, 10);
    EXPECT_EQ(GameMediation::m_GameState(), GameState::playing) << "the key went to the offer, not to the game";
}

TEST_F(BigMergeTest, GameOverTakesTheOfferAwayWithoutAGrant) {
    Panel_MainGame* game = Start();
    game->TriggerPMMergeTip(9);
    Frames(6 * kFps + 2);
    ASSERT_TRUE(OfferShown());
    // Calling CheckAlive() directly ends the game without having to pile pieces up to the dead
    // line.
    game->_canAlive = false;
    game->CheckAlive();
    Frames(2);
    EXPECT_FALSE(OfferShown());
}

// A level or duel game sets the play state again: an offer still waiting from a classic game that was left
// within its quiet time must not open over that game (its grant would reload the hidden classic dropper).
TEST_F(BigMergeTest, LeavingTheGameTakesAWaitingOfferWithIt) {
    Panel_MainGame* game = Start();
    game->TriggerPMMergeTip(9);
    // Two of the six quiet seconds have passed, so the level is still waiting when the game is
    // left.
    Frames(2 * kFps);
    Press("btn_pause");
    Frames(30);
    Press("btn_main");
    Frames(30);
    ASSERT_FALSE(game->IsShown());
    GameMediation::m_GameState(GameState::playing);  // as the next level or duel game starts
    Frames(8 * kFps);
    EXPECT_FALSE(OfferShown());
    // Zero means no level is waiting. The helper itself must have let go of it; a window that
    // merely stays hidden would not be enough.
    EXPECT_EQ(PMMergeTipHelper::Instance()->timerMaxLevel, 0);
}

// The offered piece floats and its outline breathes while the offer is open.
TEST_F(BigMergeTest, TheOfferedPieceBobsAndGlows) {
    Panel_MainGame* game = Start();
    game->TriggerPMMergeTip(9);
    Frames(6 * kFps + 2);
    ASSERT_TRUE(OfferShown());
    ASSERT_NE(Offer()->light.Get(), nullptr);
    // The movement is applied to the parent of the sprite's node, so its local height is the one
    // to sample.
    eng::Node* show = Offer()->uISpriteLoader->GetNode()->GetParent();
    // Each pair starts the wrong way round, so the first sample replaces both values.
    float lowest = 1e9f, highest = -1e9f, dimmest = 1e9f, brightest = -1e9f;
    for (int i = 0; i < 3 * kFps; ++i) {
        Frames(1);
        const float y = show->GetLocalPosition().y;
        lowest = std::min(lowest, y), highest = std::max(highest, y);
        // The fallback of -1 cannot pass unnoticed: if the material never carried the value,
        // brightest would stay at -1 and fail the last check.
        const float strength = Offer()->uISpriteLoader->material.Get(PMLight::kStrength, -1);
        dimmest = std::min(dimmest, strength), brightest = std::max(brightest, strength);
    }
    EXPECT_GT(highest - lowest, 10.0f) << "the piece bobs";
    EXPECT_EQ(Offer()->uISpriteLoader->material.name, "outline");
    EXPECT_LT(dimmest, 0.2f);
    EXPECT_GT(brightest, 0.7f) << "the outline breathes";
}

TEST_F(BigMergeTest, ListedMergesGrantAndFlyStars) {
    Panel_MainGame* game = Start();
    // The balance is compared with its earlier value, whereas the window's and the level manager's
    // counts start at zero with the game. The table pays 2 stars for level 10, so all three must
    // rise by 2.
    const int before = Player().star();
    MergeInto(10);
    Frames(40);
    EXPECT_EQ(game->starGet, 2);
    EXPECT_EQ(Player().star(), before + 2);
    EXPECT_EQ(LevelManger::Instance()->StarGet, 2);
    eng::Node* parent = game->trans_StarParent.Get();
    ASSERT_NE(parent, nullptr);
    Frames(10);
    Snapshot("stars_flying.png");
    // A level-8 piece earns none.
    MergeInto(8);
    Frames(40);
    EXPECT_EQ(game->starGet, 2);
    // A new game starts the window's count afresh.
    game->RestartGame();
    EXPECT_EQ(game->starGet, 0);
    EXPECT_TRUE(game->gadgetUse.empty());
}

// Adds the gadget's item and a log of the reported phases to the base fixture. The usual course is
// StartWithItem(), PressGadget() to load the item into the dropper, then DropItem() to let it
// fall.
class AllPurposeTest : public BigMergeTest {
protected:
    Panel_MainGame* StartWithItem(int count = 2) {
        // The stock is filled before the launch, so the gadget's button already shows it when the
        // window opens.
        Player().AddItem(kAllPurposeItem, count);
        Panel_MainGame* game = Start();
        for (auto& [id, g] : game->gadgetDic) {
            // Has to be a copy. The next statement replaces g->onUse, and a reference would make
            // the new callback call itself without end.
            auto host = g->onUse;
            g->onUse = [this, host](bool ok, GadgetUseEnum phase, const cfg::GadgetData* row, Plumora* pm,
                                    eng::Vec3 pos) {
                // Records first and then passes the call on to the window's own handler, which
                // still does the real work. Every gadget is wrapped, so a stray report from
                // another one would show up in the phases too.
                phases.push_back(phase);
                if (host) host(ok, phase, row, pm, pos);
            };
        }
        return game;
    }
    Gadget_AllPurposePM* Gadget() const {
        return dynamic_cast<Gadget_AllPurposePM*>(Game()->gadgetDic.at(kAllPurpose).Get());
    }
    // The same item object serves every use: afterwards it is hidden rather than destroyed, so
    // tests may still ask it for its state.
    AllPurposePM* Item() const { return Gadget()->allPurpose.Get(); }
    bool OverlayShown() const {
        auto* w = UIManager::Instance()->GetWindow<Panel_Gadget_AllPurposePM>();
        return w && w->IsShown();
    }
    void PressGadget() {
        // Only loads the item; nothing is paid here. The stock goes down when the item is dropped,
        // as the cancel test and the tap test show between them.
        Tap(Game()->dic_GadgetButton.at(kAllPurpose)->button.Get());
        Frames(19);  // the pop-in and the cool-down
    }
    // The item dropped at the box centre; true when it left the dropper.
    bool DropItem() {
        Cloud* cloud = Dropper();
        // A drop during the dropper's cool-down would be refused, so this waits until it is ready,
        // for at most 60 frames.
        FramesUntil([cloud] { return cloud->isReady; }, 60);
        Gadget()->OnClick({kCentreX, 1500});
        FramesUntil([this] { return Item()->isRun(); }, 30);
        // Asked again because the wait above also ends when its 30 frames are used up without a
        // drop.
        return Item()->isRun();
    }
    int Count(GadgetUseEnum phase) const { return static_cast<int>(std::count(phases.begin(), phases.end(), phase)); }
    std::vector<GadgetUseEnum> phases;
};

TEST_F(AllPurposeTest, TheBarOffersEveryGadgetWithItsCount) {
    Panel_MainGame* game = StartWithItem(3);
    EXPECT_EQ(game->gadgetDic.size(), 4u);
    // The logged text says that there is no gadget 4, the item number of this gadget. It must not
    // appear now that the bar knows the item.
    EXPECT_FALSE(Logged("没有该gadget4"));
    EXPECT_EQ(game->dic_GadgetButton.at(kAllPurpose)->itemNumLoader->txt_Num->GetText(), "3");
    Snapshot("gadget_bar_full.png");
}

TEST_F(AllPurposeTest, CancelGivesTheWaitingPieceBackAndPaysNothing) {
    StartWithItem();
    // The pointer is kept to prove that the ordinary piece is only hidden while the item is
    // loaded: the very same object has to be active again after the cancel.
    Plumora* waiting = Dropper()->GetNowPM();
    PressGadget();
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Dropper()->GetCustomLoaded(), Item());
    EXPECT_FALSE(waiting->node().ActiveSelf());
    EXPECT_EQ(Looping(), std::vector<std::string>{"sfx_rainbow_wait"});
    Snapshot("all_purpose_overlay.png");
    Gadget()->UnloadCustom();
    Frames(2);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Dropper()->GetCustomLoaded(), nullptr);
    EXPECT_TRUE(waiting->node().ActiveSelf());
    EXPECT_FALSE(Item()->GetNode()->ActiveSelf());
    // Not even Start is reported for a load that is cancelled; that phase comes with the drop.
    EXPECT_TRUE(phases.empty());
    EXPECT_EQ(Player().GetItemNum(kAllPurposeItem), 2);
    Frames(StopFadeFrames());
    EXPECT_TRUE(Looping().empty());
}

TEST_F(AllPurposeTest, ATapStopsTheWaitingSoundADragKeepsIt) {
    StartWithItem();
    PressGadget();
    ASSERT_TRUE(DropItem());
    EXPECT_EQ(Count(GadgetUseEnum::Used), 1);
    EXPECT_EQ(Count(GadgetUseEnum::Start), 1);
    EXPECT_EQ(Player().GetItemNum(kAllPurposeItem), 1);
    EXPECT_TRUE(Game()->mask->ActiveSelf());
    EXPECT_FALSE(OverlayShown());
    Frames(StopFadeFrames());
    EXPECT_TRUE(Looping().empty()) << "a tap stops the waiting sound";
    // In an empty box the item lands and stays live, reporting its place every frame.
    const int updates = Count(GadgetUseEnum::Update);
    Frames(120);
    EXPECT_TRUE(Item()->isRun());
    // 120 frames should bring about as many updates; ten fewer are allowed.
    EXPECT_GE(Count(GadgetUseEnum::Update) - updates, 110);

    // Takes back the item still live in the box so the gadget can be used again. One of the two
    // granted items is left for this second use.
    Game()->RestartGame();
    PressGadget();
    Gadget()->OnBeginDrag({kCentreX, 1500});
    Gadget()->OnDrag({10, 0}, {kCentreX + 10, 1500});
    Gadget()->OnEndDrag({kCentreX + 10, 1500});
    Frames(5);
    EXPECT_EQ(Looping(), std::vector<std::string>{"sfx_rainbow_wait"}) << "a drag keeps it until the merge";
}

TEST_F(AllPurposeTest, TheItemMergesTheFirstPieceItTouchesOneLevelUp) {
    struct Case {
        int touched;
        int made;  // 0: the piece vanishes
        bool topSound;
    };
    // A piece goes up by one level, 3 to 4 and 10 to 11. Level 11 has nothing above it, so the
    // touched piece vanishes and the box ends up empty. Both cases at the top must also play the
    // big sound.
    const Case cases[] = {{3, 4, false}, {10, 11, true}, {11, 0, true}};
    Panel_MainGame* game = StartWithItem(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touched);
        // A new game, not the stored one continued: the pause screen's restart gives the old one up first.
        PlayerSave_LevelManager::Instance()->CleanChallengeLevelData();
        game->RestartGame();
        Frames(2);
        // The phases and the started sounds pile up over the whole test, so both are emptied for
        // the counts below to belong to this case alone.
        phases.clear();
        audio->StartedEffects().clear();
        Spawn(c.touched, {0, kFloorY + 1.6f});
        // Lets the piece come to rest before the stars and the score are noted.
        Frames(90);
        const int starsBefore = game->starGet;
        const int scoreBefore = GlobalDataManager::Instance()->score();
        PressGadget();
        ASSERT_TRUE(DropItem());
        FramesUntil([this] { return !Item()->GetNode()->ActiveSelf(); }, 240);
        Frames(30);
        EXPECT_FALSE(Item()->GetNode()->ActiveSelf()) << "back under its gadget";
        EXPECT_EQ(BoxLevels(), c.made ? std::vector<int>{c.made} : std::vector<int>{});
        EXPECT_EQ(Count(GadgetUseEnum::End), 1);
        EXPECT_FALSE(game->mask->ActiveSelf());
        // Either of the two merge sounds will do, but exactly one must have been played.
        EXPECT_EQ(Played("sfx_rainbow_merge_1") + Played("sfx_rainbow_merge_2"), 1);
        EXPECT_EQ(Played("sfx_biggest_merge") > 0, c.topSound);
        EXPECT_EQ(GlobalDataManager::Instance()->score(), scoreBefore) << "no score for it";
        EXPECT_EQ(game->starGet - starsBefore, c.made == 10 ? 2 : 0);
        if (c.touched == 10) Snapshot("all_purpose_made_11.png");
    }
}

TEST_F(AllPurposeTest, TwoTouchesInOneStepMergeOnce) {
    StartWithItem();
    Plumora* a = Spawn(2, {-1, kFloorY + 0.6f});
    Plumora* b = Spawn(5, {1, kFloorY + 0.6f});
    Frames(60);
    PressGadget();
    ASSERT_TRUE(DropItem());
    // The contacts are built by hand and delivered with no frame between them, as when physics
    // reports two touches in one step. The first one uses the item up: level 2 becomes 3, and the
    // level 5 piece must stay as it is.
    eng::Collision2D touchA, touchB;
    touchA.node = a->GetNode();
    touchB.node = b->GetNode();
    Item()->OnContactEnter(touchA);
    Item()->OnContactEnter(touchB);
    Frames(60);
    auto levels = BoxLevels();
    // The order of the pieces in the box does not matter here, so the levels are sorted before the
    // comparison.
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{3, 5}));
    EXPECT_EQ(Count(GadgetUseEnum::End), 1);
}

TEST_F(AllPurposeTest, NothingMergesWhileThePlayIsPaused) {
    StartWithItem();
    Plumora* a = Spawn(4, {0, kFloorY + 0.6f});
    Frames(60);
    PressGadget();
    ASSERT_TRUE(DropItem());
    GameMediation::m_GameState(GameState::pause);
    eng::Collision2D touch;
    touch.node = a->GetNode();
    // The contact is delivered by hand, so the item itself has to refuse it while paused; a
    // standstill of the physics would not be enough.
    Item()->OnContactEnter(touch);
    Frames(30);
    EXPECT_TRUE(Item()->isRun());
    EXPECT_EQ(BoxLevels(), std::vector<int>{4});
    // The state belongs to GameMediation and not to this window, so it is set back before the test
    // ends.
    GameMediation::m_GameState(GameState::playing);
}

TEST_F(AllPurposeTest, ANewGameTakesALoadedOrLiveItemBackAndReportsNothing) {
    Panel_MainGame* game = StartWithItem();
    PressGadget();
    game->RestartGame();
    Frames(30);
    EXPECT_EQ(Dropper()->GetCustomLoaded(), nullptr) << "a hidden item would drop later";
    EXPECT_FALSE(Item()->GetNode()->ActiveSelf());
    EXPECT_TRUE(phases.empty());
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Looping().empty());
    ASSERT_TRUE(DropAt(kCentreX));
    EXPECT_TRUE(phases.empty()) << "the next drop is an ordinary piece";
    // Live in the box at the restart: taken back, mask gone, nothing more reported.
    PressGadget();
    ASSERT_TRUE(DropItem());
    // Drops the reports of the use itself, so that what is checked below can only come from the
    // restart.
    phases.clear();
    game->RestartGame();
    Frames(5);
    EXPECT_FALSE(Item()->isRun());
    EXPECT_FALSE(Item()->GetNode()->ActiveSelf());
    EXPECT_FALSE(game->mask->ActiveSelf());
    EXPECT_TRUE(phases.empty());
    // One of the two items is left: the load that the restart undid cost nothing, while the
    // dropped item stays paid although it never merged.
    EXPECT_EQ(Player().GetItemNum(kAllPurposeItem), 1);
}

TEST_F(BigMergeTest, SixPagesInOrderWithEmptyBoardsWhenNothingIsCached) {
    // Stored before the launch, so the personal pages already hold it when they are first filled.
    PlayerSave_ScoreManager::Instance()->AddScore(120);
    Panel_MainGame* game = Start();
    Rank_DragModel* rank = game->rank.Get();
    ASSERT_NE(rank, nullptr);
    std::vector<std::string> titles;
    for (const auto& page : rank->RankDatas()) titles.push_back(page.name);
    EXPECT_EQ(titles, (std::vector<std::string>{"Today's Global Ranking", "Month's Global Ranking",
                                                "All Time Global Ranking", "Today's Personal Ranking",
                                                "Month's Personal Ranking", "All Time Personal Ranking"}));
    EXPECT_EQ(rank->NowIndex(), 0);
    Press("img_ScoreBtn");
    Frames(2);
    EXPECT_TRUE(game->RankPanel->ActiveSelf());
    ASSERT_EQ(rank->ShownRows().size(), 10u);
    EXPECT_EQ(rank->ShownRows()[0].rank, "1");
    EXPECT_EQ(rank->ShownRows()[0].name, "---------") << "an empty board shows empty lines";
    EXPECT_EQ(rank->ShownRows()[0].score, "0");
    EXPECT_FALSE(rank->GetNode()->DeepFind("btn_Left")->ActiveSelf()) << "no page before the first";
    // Calls the page turn directly, because the button is hidden here and cannot be pressed. The
    // limit must hold in Move() itself.
    rank->Move({-1, 0, 0});
    EXPECT_EQ(rank->NowIndex(), 0) << "the first page does not wrap round";
    for (int page = 1; page <= 5; ++page) {
        Press("btn_Right");
        Frames(60);  // past the turn time
    }
    EXPECT_EQ(rank->NowIndex(), 5);
    EXPECT_FALSE(rank->GetNode()->DeepFind("btn_Right")->ActiveSelf()) << "no page after the last";
    EXPECT_TRUE(rank->GetNode()->DeepFind("btn_Left")->ActiveSelf());
    rank->Move({1, 0, 0});
    EXPECT_EQ(rank->NowIndex(), 5);
    EXPECT_EQ(rank->ShownRows()[0].name, "Tester");
    EXPECT_EQ(rank->ShownRows()[0].score, "120");
    EXPECT_EQ(rank->ShownRows()[1].name, "---------");
    Snapshot("leaderboard_personal.png");
    Press("closeRankBtn");
    EXPECT_FALSE(game->RankPanel->ActiveSelf());

    // Opened again, the board shows the lists as they stand then, from its first page.
    PlayerSave_ScoreManager::Instance()->AddScore(300);
    Press("img_ScoreBtn");
    EXPECT_EQ(rank->NowIndex(), 0);
    // The lists run from the highest score down: 300 was added last but stands first.
    EXPECT_EQ(rank->RankDatas()[5].scores, (std::vector<std::string>{"300", "120"}));
}

// The window is kept across games: each new game's pages hold the score lists and the cached boards as they
// stand then, so the last game's score and a board fetched meanwhile show without reopening the panel.
TEST_F(BigMergeTest, EveryNewGameRefillsThePages) {
    Panel_MainGame* game = Start();
    Rank_DragModel* rank = game->rank.Get();
    ASSERT_NE(rank, nullptr);
    ASSERT_TRUE(rank->RankDatas().at(5).scores.empty());
    PlayerSave_ScoreManager::Instance()->AddScore(300);
    ServerAllRankData_Daily board;
    OneUserScoreData_Daily row;
    row.UserID = "user-1";
    row.Username = "Mia";
    row.Day_Score = "900";
    board.Rank = std::vector<OneUserScoreData_Daily>{row};
    // The three places are for the day, month and all-time boards. Only the first is filled; null
    // stands for a board that has not been fetched.
    RankManager::Instance()->SetServerAllRankData_Daily(
        {std::make_shared<ServerAllRankData_Daily>(board), nullptr, nullptr});
    Press("btn_pause");
    Press("btn_restart");
    Frames(2);
    const auto& pages = rank->RankDatas();
    ASSERT_EQ(pages.size(), 6u);
    ASSERT_FALSE(pages[0].scores.empty());
    EXPECT_EQ(pages[0].scores.front(), "900");
    // Pages 0 to 2 are global and 3 to 5 personal. The new score belongs to today, this month and
    // all time alike, so it heads all three personal pages.
    for (int personal = 3; personal < 6; ++personal) {
        ASSERT_FALSE(pages[personal].scores.empty()) << personal;
        EXPECT_EQ(pages[personal].scores.front(), "300") << personal;
    }
    // The cache sits in a singleton, so it is emptied here; the empty-board test depends on
    // finding nothing in it.
    RankManager::Instance()->SetServerAllRankData_Daily({});
}

TEST_F(BigMergeTest, TheGlobalPagesShowTheBoardsOfTheRankingService) {
    testsupport::RankdProcess rankd;
    ASSERT_TRUE(rankd.Running());
    rankd.ConfigureClient();
    Panel_MainGame* game = Start();
    // Steps frames while waiting for a real reply. Game time can run much faster than the clock,
    // so each check sleeps a millisecond to give the service time to answer. The wait also ends at
    // the deadline, which is why callers assert IsCompleted() before they read a result.
    auto wallClock = [&](const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        FramesUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done() || std::chrono::steady_clock::now() > deadline;
            },
            100000);
    };
    // Posted out of order on purpose of the check: the board must come back as Kai 1200, Mia 900,
    // Bo 450, which puts Bo in row 2 and the first empty line in row 3.
    const std::pair<const char*, int> players[] = {{"Mia", 900}, {"Bo", 450}, {"Kai", 1200}};
    int n = 0;
    for (auto [name, score] : players) {
        auto post = ZelmorRankHelper::PostRankDataWithResult("user-" + std::to_string(++n), name, score, "English");
        wallClock([&] { return post.IsCompleted(); });
        ASSERT_TRUE(post.IsCompleted() && post.GetResult());
    }
    auto read = ZelmorRankHelper::GetRankData(RankRequestType::DailyWithAllServer);
    wallClock([&] { return read.IsCompleted(); });
    ASSERT_TRUE(read.IsCompleted() && read.GetResult());
    // What the leaderboard cache does with a fetched board.
    RankManager::Instance()->SetServerAllRankData_Daily({read.GetResult(), nullptr, nullptr});
    // The pages were filled at the launch, before the scores were posted, so they must be refilled
    // from the cache.
    game->RefreshRank();
    Rank_DragModel* rank = game->rank.Get();
    auto shown = rank->ShownRows();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0].name, "Kai");
    EXPECT_EQ(shown[0].score, "1200");
    EXPECT_EQ(shown[2].name, "Bo");
    EXPECT_EQ(shown[3].name, "---------");
    Press("img_ScoreBtn");
    Frames(3);
    Snapshot("leaderboard_day.png");
    RankManager::Instance()->SetServerAllRankData_Daily({});
    // Removes the client settings made by ConfigureClient(), which would otherwise outlast the
    // service process of this test.
    ZelmorRankHelper::Configure({});
}

}  // namespace
}  // namespace classictest
