/*
 * Plays the gadgets of a classic game from button press to payment and checks what each leaves
 * behind. A press opens the gadget's overlay if the player has enough items, or the buying window
 * if not; the overlay's answer runs the gadget, which reports its phases through onUse, and the
 * item is paid with the Used report. The fixture wraps each onUse to record those reports and
 * still calls the game's own handler. Pieces are real physics bodies, so they are given frames to
 * land before a test taps them, and timings are counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "ClassicTestSupport.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/anim/Animator.h"
#include "engine/canvas/Button.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "play/Cloud.h"
#include "play/Collider_Wall.h"
#include "play/GadgetBase.h"
#include "play/GadgetButton.h"
#include "play/GadgetLoadHelper.h"
#include "play/GadgetPreview.h"
#include "play/GadgetSR_LIne.h"
#include "play/Gadget_Shake.h"
#include "play/Gadget_SuperRemove.h"
#include "play/GameMediation.h"
#include "play/MainGameBG.h"
#include "play/Panel_GadgetBuy.h"
#include "play/Panel_GadgetPick.h"
#include "play/Panel_Gadget_AllPurposePM.h"
#include "play/Panel_Gadget_Shake.h"
#include "play/Panel_MainGame.h"
#include "play/Plumora.h"
#include "player/ItemNumLoader.h"
#include "player/Panel_GetRewards.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/BaseWindow.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIManager.h"

namespace classictest {
namespace {

constexpr int kHammer = 60001, kShake = 60002, kSuperRemove = 60003;
// The items the gadgets spend.
constexpr int kHammerItem = 1, kShakeItem = 2, kSuperRemoveItem = 3;

PlayerSave_PlayerDataManager& Player() { return *PlayerSave_PlayerDataManager::Instance(); }
UIManager& UI() { return *UIManager::Instance(); }

class GadgetTest : public ClassicTest {
protected:
    // A classic game with the gadget bar built; every phase report of every gadget is recorded.
    Panel_MainGame* Start() {
        Panel_MainGame* game = Launch();
        Frames(2);
        for (auto& [id, gadget] : game->gadgetDic) {
            // The game's own handler is copied out before it is replaced and is called after the
            // recording. Without that forwarding the game would no longer hear of any use, and the
            // payment and use counts checked below would stay unchanged.
            auto host = gadget->onUse;
            gadget->onUse = [this, host](bool ok, GadgetUseEnum phase, const cfg::GadgetData* row, Plumora* pm,
                                         eng::Vec3 pos) {
                // A report without a row is kept under id 0, which matches no gadget id used here.
                reports.push_back({row ? row->Id : 0, phase});
                if (host) host(ok, phase, row, pm, pos);
            };
        }
        return game;
    }
    // at() throws for an id that is not in the bar, so a missing gadget fails the test at once and
    // adds no empty entry to the map.
    GadgetBase* Gadget(int id) { return Game()->gadgetDic.at(id).Get(); }
    GadgetButton* Button(int id) { return Game()->dic_GadgetButton.at(id).Get(); }
    // Presses the button component directly. TapAt goes through the input layer instead and is
    // used where the place of the finger matters.
    void PressGadget(int id) { Tap(Button(id)->button.Get()); }
    // A window's button by name, through its click handler.
    void PressIn(BaseWindow* window, const char* name) {
        ASSERT_NE(window, nullptr);
        Tap(name, window->GetNode());
    }
    // A finger down and up at a canvas point, through the input layer.
    void TapAt(eng::Vec2 p) {
        eng::Input::FeedPointerDown(0, p);
        // The frame in between lets the press be seen before the release; the two after it give
        // the tap time to take effect.
        Frames(1);
        eng::Input::FeedPointerUp(0, p);
        Frames(2);
    }
    // A piece at rest on the floor (box units), landed.
    Plumora* Settled(int level, float x) {
        Plumora* pm = Spawn(level, {x, kFloorY + 1.5f});
        // 1.5 s for the piece to fall and come to rest, so the position read for a tap still holds
        // when the tap arrives.
        Frames(90);
        return pm;
    }
    int Count(int id, GadgetUseEnum phase) const {
        return static_cast<int>(std::count_if(reports.begin(), reports.end(),
                                              [&](const auto& r) { return r.first == id && r.second == phase; }));
    }
    int Uses(int id) const {
        // A gadget with no entry has not been used, which counts as 0.
        for (const auto& [g, n] : Game()->gadgetUse)
            if (g == id) return n;
        return 0;
    }
    template <class T>
    bool Shown() {
        T* w = UI().GetWindow<T>();
        // A window that was never opened is null here and counts as not shown.
        return w && w->IsShown();
    }
    std::vector<std::pair<int, GadgetUseEnum>> reports;
};

TEST_F(GadgetTest, TheBarOffersEveryRowWithATemplateAndCountsTheItems) {
    // The item is added before the game is launched, so the bar must read the count when it is
    // built.
    Player().AddItem(kHammerItem, 3);
    Panel_MainGame* game = Start();
    ASSERT_EQ(game->gadgetDic.size(), 4u);
    EXPECT_FALSE(Logged("没有该gadget"));
    for (int id : {kHammer, kShake, kSuperRemove}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Gadget(id)->remainingUse(), GadgetBase::kUnlimited);
        EXPECT_EQ(Gadget(id)->GetNode()->GetParent(), game->parent_Gadgets.Get());
        EXPECT_TRUE(Button(id)->IsEnabled()) << "classic buttons stay enabled at a count of 0";
    }
    EXPECT_EQ(Button(kHammer)->itemNumLoader->txt_Num->GetText(), "3");
    EXPECT_EQ(Button(kShake)->itemNumLoader->txt_Num->GetText(), "0");
    const eng::Rect r = game->GetPMGameRect();
    EXPECT_NEAR(r.x, kCentreX, 1);
    EXPECT_GT(r.width, 800);
    EXPECT_GT(r.height, 1000);
    Snapshot("gadget_bar.png");
}

TEST_F(GadgetTest, TheComputerOpponentsLoadoutFollowsTheEquipNumber) {
    Start();
    GadgetLoadHelper* helper = GadgetLoadHelper::Instance();
    // The table's row holds 3 of the 4 gadget rows: the first three in table order.
    EXPECT_EQ(helper->lb_GadgetConfig->DataList().size(), 4u);
    EXPECT_EQ(helper->GetAIGadget(), (std::vector<int>{kHammer, kShake, kSuperRemove}));
}

TEST_F(GadgetTest, UsesCountDownOnlyWhenLimited) {
    Start();
    GadgetBase* hammer = Gadget(kHammer);
    const cfg::GadgetData* row = hammer->GadgetData();
    // Use is called directly, with no piece and no position, to test the counting apart from any
    // overlay. Five uses leave the unlimited value as it is.
    for (int i = 0; i < 5; ++i) hammer->Use(true, GadgetUseEnum::Used, row, nullptr, {});
    EXPECT_EQ(hammer->remainingUse(), GadgetBase::kUnlimited);
    EXPECT_FALSE(Logged("超过使用次数限制！"));
    // From 1, the first use goes to 0 and greys the button; the next is logged and leaves 0, so
    // the count cannot drop below zero and be taken for another value.
    hammer->SetRemainingUse(1);
    hammer->Use(true, GadgetUseEnum::Used, row, nullptr, {});
    EXPECT_EQ(hammer->remainingUse(), 0);
    EXPECT_FALSE(Button(kHammer)->IsEnabled()) << "no use left greys the button";
    const int before = Count(kHammer, GadgetUseEnum::Used);
    hammer->Use(true, GadgetUseEnum::Used, row, nullptr, {});
    EXPECT_TRUE(Logged("超过使用次数限制！"));
    EXPECT_EQ(hammer->remainingUse(), 0);
    EXPECT_EQ(Count(kHammer, GadgetUseEnum::Used), before + 1) << "the report still goes out";

    GadgetButton* display = Button(kShake);
    display->SetData(*Gadget(kShake)->GadgetData(), true);
    // With an item in hand the press would normally open the overlay, so the missing overlay can
    // only come from the display-only setting.
    Player().AddItem(kShakeItem, 1);
    PressGadget(kShake);
    EXPECT_FALSE(Shown<Panel_Gadget_Shake>()) << "a display-only button ignores presses";
}

TEST_F(GadgetTest, TheHammerRemovesOnlyAPickedPieceAndPaysOnce) {
    // Two items, so that after one paid use a remainder of 1 tells a single payment from a double
    // one.
    Player().AddItem(kHammerItem, 2);
    Start();
    Plumora* target = Settled(4, -1.5f);
    Plumora* other = Settled(2, 1.5f);
    ASSERT_EQ(BoxLevels().size(), 2u);

    // Closing without a pick pays nothing.
    PressGadget(kHammer);
    ASSERT_TRUE(Shown<Panel_Gadget_Hammer>());
    Snapshot("gadget_hammer_overlay.png");
    // Closing must also end the gadget's run; the second press below opens the overlay anew and
    // would otherwise meet a gadget still running.
    PressIn(UI().GetWindow<Panel_Gadget_Hammer>(), "btn_Hide");
    EXPECT_FALSE(Shown<Panel_Gadget_Hammer>());
    EXPECT_FALSE(Gadget(kHammer)->isRun());
    EXPECT_EQ(Player().GetItemNum(kHammerItem), 2);
    EXPECT_EQ(Count(kHammer, GadgetUseEnum::Used), 0);

    // A tap beside every piece, or on the waiting piece (no collider), keeps the overlay open.
    PressGadget(kHammer);
    TapAt({kCentreX, 1000});
    Plumora* waiting = Dropper()->GetNowPM();
    ASSERT_NE(waiting, nullptr);
    const eng::Vec3 w = waiting->node().GetPosition();
    TapAt({w.x, w.y});
    EXPECT_TRUE(Shown<Panel_Gadget_Hammer>());
    EXPECT_EQ(BoxLevels().size(), 2u);

    // A piece's world position is used directly as the canvas point of the finger: both share the
    // same coordinates here.
    const eng::Vec3 p = target->node().GetPosition();
    TapAt({p.x, p.y});
    EXPECT_FALSE(Shown<Panel_Gadget_Hammer>());
    EXPECT_EQ(BoxLevels(), std::vector<int>{2});
    EXPECT_TRUE(other->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(Player().GetItemNum(kHammerItem), 1);
    EXPECT_EQ(Count(kHammer, GadgetUseEnum::Used), 1);
    EXPECT_EQ(Uses(kHammer), 1);
    EXPECT_FALSE(Gadget(kHammer)->isRun());
}

TEST_F(GadgetTest, APressWithoutEnoughItemsBuysWithGoldThenRunsTheGadget) {
    Start();
    // gold with an argument sets the amount, without one it reads it. The price is 150, so the
    // purchase below leaves 1000 - 150 = 850.
    Player().gold(1000);
    ASSERT_EQ(Player().GetItemNum(kHammerItem), 0);
    PressGadget(kHammer);
    EXPECT_FALSE(Shown<Panel_Gadget_Hammer>());
    auto* buy = UI().GetWindow<Panel_GadgetBuy>();
    ASSERT_TRUE(buy && buy->IsShown());
    ASSERT_NE(buy->gadgetBuyData(), nullptr);
    EXPECT_EQ(buy->gadgetBuyData()->info, "MainGame");
    EXPECT_EQ(Panel_GadgetBuy::Placement(*buy->gadgetBuyData()), "buyGadget:Hammer,MainGame");
    EXPECT_EQ(buy->txt_GoldNeed->GetText(), "150");
    EXPECT_NE(buy->img_Show->GetSprite(), nullptr);
    // The window holds a preview for each item by name; only the one on sale may play.
    ASSERT_TRUE(buy->mPropDirector.count("item_hammer"));
    EXPECT_TRUE(buy->mPropDirector.at("item_hammer")->IsPlaying());
    EXPECT_FALSE(buy->mPropDirector.at("item_shake")->IsPlaying());
    Frames(30);
    Snapshot("gadget_buy_window.png");

    // The order from here on: gold is taken and the item granted at once, the buying window
    // closes, the reward window opens, and the hammer starts only when that one is hidden.
    PressIn(buy, "btn_Buy");
    EXPECT_EQ(Player().gold(), 850);
    EXPECT_EQ(Player().GetItemNum(kHammerItem), 1);
    EXPECT_FALSE(buy->IsShown());
    auto* rewards = UI().GetWindow<Panel_GetRewards>();
    ASSERT_TRUE(rewards && rewards->IsShown());
    EXPECT_EQ(rewards->txt_OK->GetText(), LocalizationMgr::GetString("Use Now"));
    EXPECT_FALSE(Shown<Panel_Gadget_Hammer>()) << "the gadget waits for the reward window";
    rewards->Hide(false);
    Frames(2);
    ASSERT_TRUE(Shown<Panel_Gadget_Hammer>());

    // The piece is dropped while the overlay is open, so physics goes on beneath it. The tap then
    // spends the item just bought, hence the count of 0.
    Plumora* target = Settled(3, 0);
    const eng::Vec3 p = target->node().GetPosition();
    TapAt({p.x, p.y});
    EXPECT_TRUE(BoxLevels().empty());
    EXPECT_EQ(Player().GetItemNum(kHammerItem), 0);
    EXPECT_EQ(Count(kHammer, GadgetUseEnum::Used), 1);

    // Not enough gold: the toast, nothing paid or granted, the window stays.
    Player().gold(10);
    PressGadget(kHammer);
    PressIn(UI().GetWindow<Panel_GadgetBuy>(), "btn_Buy");
    EXPECT_TRUE(Shown<Panel_GadgetBuy>());
    EXPECT_EQ(Player().gold(), 10);
    EXPECT_EQ(Player().GetItemNum(kHammerItem), 0);
}

TEST_F(GadgetTest, APressNeedsTheRequiredNumberOfItems) {
    Start();
    // The row belongs to the loaded table, which the gadget reads, so the change must be undone at
    // the end. The checks in between are EXPECTs, which do not leave the test early, so the last
    // line is reached.
    auto* row = const_cast<cfg::GadgetData*>(Gadget(kHammer)->GadgetData());
    const int require = row->Require;
    row->Require = 2;
    Player().AddItem(kHammerItem, 1);
    PressGadget(kHammer);
    EXPECT_FALSE(Shown<Panel_Gadget_Hammer>());
    EXPECT_TRUE(Shown<Panel_GadgetBuy>()) << "one item of two is no free use";
    row->Require = require;
}

TEST_F(GadgetTest, TheShakeOverlayAnswersNoOnCloseAndNothingMoves) {
    Player().AddItem(kShakeItem, 1);
    Panel_MainGame* game = Start();
    eng::Node* box = Dropper()->tans_PlumoraParent.Get();
    const eng::Vec3 before = box->GetPosition();
    PressGadget(kShake);
    ASSERT_TRUE(Shown<Panel_Gadget_Shake>());
    Snapshot("gadget_shake_overlay.png");
    PressIn(UI().GetWindow<Panel_Gadget_Shake>(), "btn_Hide");
    // Longer than the 1 s shrink that opens a shake, so a shake started by mistake would have
    // shown in the box's position, the mask or the reports.
    Frames(80);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Player().GetItemNum(kShakeItem), 1);
    EXPECT_EQ(box->GetPosition(), before);
    EXPECT_FALSE(game->mask->ActiveSelf());
}

TEST_F(GadgetTest, TheShakeShakesTheBoxAndPutsEverythingBackExactly) {
    Player().AddItem(kShakeItem, 2);
    Panel_MainGame* game = Start();
    for (float x : {-2.0f, -0.5f, 1.0f, 2.2f}) Spawn(3, {x, kFloorY + 1.2f});
    Frames(120);
    auto* shake = static_cast<Gadget_Shake*>(Gadget(kShake));
    eng::Node* box = Dropper()->tans_PlumoraParent.Get();
    eng::Node* walls = game->collider_Wall->GetNode();
    // Parent and sibling index are recorded along with the transform: a node put back under
    // another parent or in another order could look right and still be drawn or found wrongly.
    struct Pose {
        eng::Node* parent;
        int sibling;
        eng::Vec3 pos, scale;
        float rot;
    };
    auto pose = [](eng::Node* n) {
        return Pose{n->GetParent(), n->GetSiblingIndex(), n->GetLocalPosition(), n->GetLocalScale(),
                    n->GetLocalRotationZ()};
    };
    const Pose boxBefore = pose(box), wallsBefore = pose(walls);
    // The background's two layers follow the walls.
    MainGameBG* backdrop = game->MainGameBG.Get();
    // The background is not there at once after the launch, so its layers are waited for before
    // their poses are taken.
    FramesUntil([&] { return backdrop->GetBG() != nullptr; }, 60);
    eng::Node* back = backdrop->GetBG();
    eng::Node* front = backdrop->GetFG();
    ASSERT_TRUE(back && front) << "the shipped background is layered";
    const Pose backBefore = pose(back), frontBefore = pose(front);
    eng::PhysicsWorld& world = eng::PhysicsWorld::Of(*box);

    PressGadget(kShake);
    PressIn(UI().GetWindow<Panel_Gadget_Shake>(), "btn_UseShake");
    EXPECT_EQ(Count(kShake, GadgetUseEnum::Start), 1);
    EXPECT_TRUE(game->mask->ActiveSelf());
    // In Script mode the world moves only when it is stepped by code, which lets the shake hold
    // physics still during the shrink and set its own number of steps afterwards.
    EXPECT_EQ(world.GetSimulationMode(), eng::SimulationMode2D::Script);
    std::vector<Plumora*> pieces = Dropper()->GetAllPMs_InContainer();
    for (Plumora* pm : pieces) EXPECT_FALSE(pm->rigibody->IsBullet());
    // Local positions, because the box itself shrinks: the pieces' world positions change with its
    // scale while their places inside the box must not.
    std::vector<eng::Vec3> local;
    for (Plumora* pm : pieces) local.push_back(pm->node().GetLocalPosition());
    const auto steps = world.StepCount();
    Frames(50);  // inside the 1-s shrink
    EXPECT_EQ(world.StepCount(), steps) << "physics stands still while the box shrinks";
    for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->node().GetLocalPosition(), local[i]);
    EXPECT_LT(box->GetLossyScale().x, boxBefore.scale.x);
    Snapshot("gadget_shake_shrinking.png");

    // The first step marks the end of the shrink. Counting starts from there, so the check does
    // not depend on the exact frame at which the clip begins.
    FramesUntil([&] { return shake->StepsMade() > 0; }, 30);
    const int s0 = shake->StepsMade();
    Frames(10);
    // The step count is read as a difference over 10 frames: 10 * 2 = 20.
    EXPECT_EQ(shake->StepsMade() - s0, 20) << "two physics steps a frame during the clip";
    Frames(20);
    EXPECT_NE(walls->GetLocalRotationZ(), wallsBefore.rot);
    EXPECT_NEAR(back->GetRotationZ(), walls->GetRotationZ(), 1e-3f) << "the back layer turns with the walls";
    EXPECT_NEAR(front->GetRotationZ(), walls->GetRotationZ(), 1e-3f) << "the front layer turns with the walls";
    EXPECT_NE(back->GetLocalPosition(), backBefore.pos);
    EXPECT_TRUE(backdrop->coveredBackdrop->ActiveSelf()) << "the window's sky shows round the moving layers";
    Snapshot("gadget_mid_shake.png");

    FramesUntil([&] { return !shake->IsShaking(); }, 400);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(Count(kShake, GadgetUseEnum::End), 1);
    EXPECT_EQ(Count(kShake, GadgetUseEnum::Used), 1);
    // Start, End and Used at least. The guard also keeps the index size() - 2 below from wrapping
    // round on a short list.
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports[reports.size() - 2].second, GadgetUseEnum::End) << "End before Used";
    EXPECT_EQ(world.GetSimulationMode(), eng::SimulationMode2D::FixedUpdate);
    EXPECT_FALSE(game->mask->ActiveSelf());
    // Compared with exact equality, not a tolerance: even a tiny remainder would add up over many
    // shakes and slowly move the box, the walls or the background.
    for (auto [node, before] : {std::pair{box, boxBefore}, std::pair{walls, wallsBefore}, std::pair{back, backBefore},
                                std::pair{front, frontBefore}}) {
        SCOPED_TRACE(node->GetName());
        const Pose now = pose(node);
        EXPECT_EQ(now.parent, before.parent);
        EXPECT_EQ(now.sibling, before.sibling);
        EXPECT_EQ(now.pos, before.pos);
        EXPECT_EQ(now.scale, before.scale);
        EXPECT_EQ(now.rot, before.rot);
    }
    // The bullet flag was off for the shake and must be on again for each piece in play, the
    // waiting one included.
    for (Plumora* pm : Dropper()->GetAllPMs()) EXPECT_TRUE(pm->rigibody->IsBullet());
    // The backdrop sees that the layers rest only in a later update, so it is given one frame
    // before the check.
    Frames(1);
    EXPECT_FALSE(backdrop->coveredBackdrop->ActiveSelf()) << "covered again once the layers rest";
    EXPECT_EQ(Player().GetItemNum(kShakeItem), 1) << "paid once";
    EXPECT_EQ(Uses(kShake), 1);
}

TEST_F(GadgetTest, AShakeWithoutItsEndEventOrStoppedMidwayStillEnds) {
    Player().AddItem(kShakeItem, 2);
    Start();
    auto* shake = static_cast<Gadget_Shake*>(Gadget(kShake));
    eng::PhysicsWorld& world = eng::PhysicsWorld::Of(*Dropper()->tans_PlumoraParent.Get());
    // The clip's end event never comes: the fallback ends the shake.
    PressGadget(kShake);
    PressIn(UI().GetWindow<Panel_Gadget_Shake>(), "btn_UseShake");
    // 70 frames are past the 1 s shrink, so the clip is already playing when the animator is
    // switched off. A disabled animator sends no end event, and only the fallback can finish the
    // shake.
    Frames(70);
    shake->animator->SetEnabled(false);
    FramesUntil([&] { return !shake->IsShaking(); }, 400);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_TRUE(Logged("the clip's end event did not come"));
    EXPECT_EQ(world.GetSimulationMode(), eng::SimulationMode2D::FixedUpdate);
    EXPECT_EQ(Count(kShake, GadgetUseEnum::Used), 1);
    // The second half needs the clip's real end event again.
    shake->animator->SetEnabled(true);

    // Stopped by the host mid-shake: the follow ends, the clip's end still reports End and Used.
    PressGadget(kShake);
    PressIn(UI().GetWindow<Panel_Gadget_Shake>(), "btn_UseShake");
    Frames(80);
    shake->Stop();
    FramesUntil([&] { return !shake->IsShaking(); }, 400);
    // The counts run over both halves: one End and one Used from the fallback, and one of each
    // from the stopped shake. Both items are therefore spent.
    EXPECT_EQ(Count(kShake, GadgetUseEnum::End), 2);
    EXPECT_EQ(Count(kShake, GadgetUseEnum::Used), 2);
    EXPECT_EQ(Player().GetItemNum(kShakeItem), 0);
}

// The frame at which each piece was hit (stopped merging), or -1.
std::vector<int> WatchHits(GadgetTest& t, const std::vector<Plumora*>& pieces, int frames,
                           const std::function<void()>& step) {
    // A hit is seen as isCollider turning false. Each round first runs step, which must advance
    // the game itself, and then looks, so index 0 means hit during the first step. Only the first
    // sighting is kept, and pieces hit in the same step share an index.
    std::vector<int> hit(pieces.size(), -1);
    for (int f = 0; f < frames; ++f) {
        step();
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (hit[i] < 0 && !pieces[i]->isCollider) hit[i] = f;
    }
    (void)t;
    return hit;
}

TEST_F(GadgetTest, SuperRemoveHitsEveryPieceOfTheLevelLowestFirst) {
    Player().AddItem(kSuperRemoveItem, 1);
    Start();
    // Three level-2 pieces floating at heights 1, 3 and 2 (box units), apart; a level-4 piece on the floor.
    Plumora* keep = Settled(4, -1.0f);
    auto floating = [&](float x, float y) {
        Plumora* pm = Spawn(2, {x, kFloorY + y});
        // Without gravity the pieces stay at their heights, so they neither fall together and
        // merge nor change order before the gadget picks them.
        pm->rigibody->SetGravityScale(0);
        return pm;
    };
    Plumora* low = floating(-2.2f, 3.5f);
    Plumora* high = floating(0.4f, 6.5f);
    Plumora* mid = floating(2.2f, 5.0f);
    Frames(2);
    // The list of targets below is written in this order and the hit times are compared by index,
    // so the heights must really differ this way.
    ASSERT_LT(low->node().GetPosition().y, mid->node().GetPosition().y);
    ASSERT_LT(mid->node().GetPosition().y, high->node().GetPosition().y);

    PressGadget(kSuperRemove);
    ASSERT_TRUE(Shown<Panel_Gadget_SuperRemove>());
    Snapshot("gadget_super_remove_overlay.png");
    // The tap is on the middle piece: its level chooses the targets, but it must not be hit first
    // just because it was picked.
    const eng::Vec3 p = mid->node().GetPosition();
    TapAt({p.x, p.y});
    EXPECT_FALSE(Shown<Panel_Gadget_SuperRemove>());
    const std::vector<Plumora*> targets{low, mid, high};
    bool shot = false;
    const std::vector<int> hits = WatchHits(*this, targets, 120, [&] {
        Frames(1);
        // The picture is taken once, on the first frame after the lowest piece is hit, while the
        // others are still waiting for their turn.
        if (!shot && !low->isCollider) {
            Snapshot("gadget_super_remove_lines.png");
            shot = true;
        }
    });
    // -1 means never hit within the 120 frames; it has to be ruled out before the differences
    // below mean anything.
    for (int h : hits) ASSERT_GE(h, 0);
    EXPECT_LT(hits[0], hits[1]);
    EXPECT_LT(hits[1], hits[2]);
    // 100 ms apart at 60 frames a second, within a frame.
    EXPECT_NEAR(hits[1] - hits[0], 6, 1);
    EXPECT_NEAR(hits[2] - hits[1], 6, 1);
    FramesUntil([&] { return Count(kSuperRemove, GadgetUseEnum::Used) == 1; }, 120);
    // Another second after the first report, so a second Used, for example one for each target,
    // would be noticed.
    Frames(60);
    EXPECT_EQ(Count(kSuperRemove, GadgetUseEnum::Used), 1);
    EXPECT_TRUE(keep->GetNode()->ActiveInHierarchy() && keep->isCollider);
    std::vector<int> levels = BoxLevels();
    std::sort(levels.begin(), levels.end());
    // Only the level-4 piece is left. Two level-2 pieces that had merged on the way would show
    // here as a 3.
    EXPECT_EQ(levels, (std::vector<int>{4}));
    EXPECT_EQ(Player().GetItemNum(kSuperRemoveItem), 0);
}

TEST_F(GadgetTest, SuperRemoveWithALateTriggerHitsNothingButIsStillReported) {
    Player().AddItem(kSuperRemoveItem, 1);
    Start();
    Plumora* only = Settled(5, 0);
    auto* gadget = static_cast<Gadget_SuperRemove*>(Gadget(kSuperRemove));
    // Inactive lines are included, since they may be hidden until they are fired. A trigger time
    // of 1 s lies beyond the line's 0.3 s, so the moment of the hit is never reached.
    for (GadgetSR_LIne* line : gadget->parent_GadgetSR_LIne->GetComponentsInChildren<GadgetSR_LIne>(true))
        line->triggerTime = 1;
    PressGadget(kSuperRemove);
    const eng::Vec3 p = only->node().GetPosition();
    TapAt({p.x, p.y});
    const int frames = FramesUntil([&] { return Count(kSuperRemove, GadgetUseEnum::Used) == 1; }, 200);
    // One target: swing 0.5 s + one 100-ms gap + the line time (0.3 s), within a few frames.
    EXPECT_NEAR(frames, (0.5f + 0.1f + gadget->SRLineTime()) * 60, 6);
    EXPECT_TRUE(only->isCollider) << "never hit";
    EXPECT_EQ(BoxLevels(), std::vector<int>{5});
}

TEST_F(GadgetTest, TheDragOverlayClosesOnATapOrADragEnd) {
    Start();
    Frames(1);
    struct Case {
        bool drag;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.drag);
        // The window closes at the end of each pass, so it is opened again and its callbacks are
        // set anew; they refer to the counters of this pass.
        auto* w = UI().ShowWindow<Panel_Gadget_AllPurposePM>();
        ASSERT_NE(w, nullptr);
        int taps = 0, starts = 0, steps = 0, ends = 0;
        // The order of the arguments matters: tap, drag step, drag start, drag end, then one more
        // that is left empty. Step comes before start.
        w->SetCallback([&](eng::Vec2) { ++taps; }, [&](auto) { ++steps; }, [&](eng::Vec2) { ++starts; },
                       [&](eng::Vec2) { ++ends; }, [] {});
        Frames(2);
        eng::Input::FeedPointerDown(0, {400, 900});
        Frames(1);
        if (c.drag) {
            for (int i = 1; i <= 5; ++i) {
                // The finger moves 30 a frame, from 430 to 550, so the release below comes exactly
                // where the last move ended.
                eng::Input::FeedPointerMove(0, {400.0f + 30 * static_cast<float>(i), 900});
                Frames(1);
                EXPECT_TRUE(w->IsShown()) << "a drag start or step keeps it open";
            }
        }
        // Without a drag the release is still at 550, 150 away from the press, yet it counts as a
        // tap because no move was fed in between.
        eng::Input::FeedPointerUp(0, {550, 900});
        Frames(2);
        EXPECT_FALSE(w->IsShown());
        // A gesture ends in one way only: a drag must not also report a tap at its release, and a
        // tap must not report a drag end.
        EXPECT_EQ(taps, c.drag ? 0 : 1);
        EXPECT_EQ(ends, c.drag ? 1 : 0);
        EXPECT_GE(steps, c.drag ? 1 : 0);
    }
}

}  // namespace
}  // namespace classictest
