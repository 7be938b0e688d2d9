/*
 * Checks how the dropper picks, hangs, drops, replaces, saves and restores pieces, by calling
 * Cloud directly and stepping frames between the calls. Levels become predictable through the
 * static hook Cloud::pickDraw, which ScriptPicks fills with draws. What the dropper reports
 * gathers in running lists such as added, dropped and sounds, so a test compares sizes before and
 * after a step or clears the lists between rounds. Recorder and TestDroper take the places of a
 * drop listener and a special item. A drop is accepted only in play and after the cool-down, hence
 * the StartGame or WaitReady before most drops.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "config/TabrelConfigController.h"
#include "engine/core/RandomGenerator.h"
#include "engine/physics/Rigidbody2D.h"
#include "play/Cloud.h"
#include "play/GameMediation.h"
#include "play/PlumorasReader.h"
#include "play/SkinLoader.h"
#include "play/templates/PlayTemplates.h"
#include "support/LogCapture.h"

namespace playtest {
namespace {

// Turns counted frames into seconds. The timing checks allow a margin in frames because a change
// is noticed only at a frame step.
constexpr float kFrame = eng::testing::kFrameTime;
constexpr const char* kDropSound = "sfx_release";

// The draw that makes the walk land on `level` with the authored weights 9, 8, 7, 6, 5.
int DrawFor(int level) {
    // Each entry is one more than the sum of the weights before it: 1, then 1+9=10, 10+8=18,
    // 18+7=25 and 25+6=31. Slot 0 is a filler, so the level must be 1 to 5.
    static constexpr std::array<int, 6> kFirst{0, 1, 10, 18, 25, 31};
    return kFirst[level];
}

// Draws taken in order from a script.
void ScriptPicks(std::vector<int> levels) {
    // The hook is called long after this function returns, so the script lives in shared storage,
    // and copies of the hook go on consuming the same script.
    auto left = std::make_shared<std::vector<int>>(std::move(levels));
    Cloud::pickDraw = [left](int) {
        // A used-up script yields draw 1, which is level 1, so a test needs to script only the
        // picks it checks.
        if (left->empty()) return 1;
        int level = left->front();
        left->erase(left->begin());
        return DrawFor(level);
    };
}

// Writes its name to a log shared with other recorders, which makes the order of calls visible,
// and keeps only the arguments of the latest call. The log is held by reference and must outlive
// the recorder.
class Recorder : public IPMDropHandler {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void OnPMDrop(Plumora* pm, eng::Vec3 worldPos, eng::Vec2 localPos) override {
        log_.push_back(name_);
        piece = pm, world = worldPos, local = localPos;
    }
    void OnCustomPMDrop(ICloudDroper* droper, eng::Vec3 worldPos, eng::Vec2 localPos) override {
        log_.push_back(name_ + " custom");
        item = droper, world = worldPos, local = localPos;
    }
    Plumora* piece = nullptr;
    ICloudDroper* item = nullptr;
    eng::Vec3 world{};
    eng::Vec2 local{};

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A special item that records what the dropper does with it.
class TestDroper : public ICloudDroper {
public:
    explicit TestDroper(eng::Node* parent) : obj(eng::Node::Create("droper", parent)) {
        obj->AddComponent<eng::RectTransform>()->SetSizeDelta({0.6f, 0.6f});
        // Starts hidden, so a later check that the node is active proves that loading the item
        // showed it.
        obj->SetActive(false);
    }
    CustomAction customAction() const override { return action; }
    void customAction(CustomAction a) override { action = std::move(a); }
    eng::Node* ICloudDroperObj() override { return obj.Get(); }
    void EnableDroper(eng::Vec2 velocity) override { enabledWith.push_back(velocity); }
    void DisabeDroper() override { ++disabled; }
    // Counts the return and hides the node but keeps it, so that one item can be loaded again
    // within a test.
    void Recycle() override {
        ++recycled;
        obj->SetActive(false);
    }

    eng::Handle<eng::Node> obj;
    CustomAction action;
    // One entry per release, so the size tells how often the item was dropped and the entry with
    // what velocity.
    std::vector<eng::Vec2> enabledWith;
    int disabled = 0;
    int recycled = 0;
};

class DropperTest : public CloudTest {
protected:
    // A new game, then frames until the first drop is allowed.
    void StartGame() {
        cloud->Refresh();
        // The cool-down is 0.4 s, so the bound is loose and serves to catch a dropper that never
        // gets ready. A failure here ends StartGame, not the test that called it.
        ASSERT_LE(WaitReady(), 30);
    }
    int WaitingPiecesUnderPoint() const {
        int n = 0;
        // A loaded special item hangs under the same point, so children without a Plumora are
        // passed over. Whether a piece is active is not asked, so a hidden one counts too.
        for (int i = 0; i < generatePoint->ChildCount(); ++i)
            if (generatePoint->GetChild(i)->GetComponent<Plumora>()) ++n;
        return n;
    }
};

// Two taps in quick succession: the second is refused; the next piece hangs under the dropper half a
// cool-down after the drop and may fall a full cool-down after it.
TEST_F(DropperTest, CoolDownRefusesASecondDropAndTheNextPieceComesAfterHalfOfIt) {
    // Refresh uses two picks, 2 for the hanging piece and 3 for the preview. The 4 is drawn only
    // when the next piece comes up after the drop.
    ScriptPicks({2, 3, 4});
    cloud->Refresh();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], std::make_pair(2, 3));
    Plumora* first = cloud->GetNowPM();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node().GetParent(), generatePoint);
    // With its collider off and no gravity, the hanging piece neither falls nor touches the pieces
    // in the box. Both are switched on by the drop.
    EXPECT_FALSE(first->_collider->IsEnabled());
    EXPECT_FLOAT_EQ(first->rigibody->GetGravityScale(), 0);
    EXPECT_FALSE(cloud->DropPM()) << "a new game also waits one cool-down";
    EXPECT_EQ(SoundCount(kDropSound), 0);
    int readyFrames = WaitReady();
    EXPECT_NEAR(readyFrames * kFrame, 0.4f, 1.5f * kFrame);
    EXPECT_FLOAT_EQ(first->node().GetLocalScale().x, 1) << "the waiting piece popped in";

    std::vector<std::string> log;
    Recorder a("a", log), b("b", log), c("c", log);
    cloud->AddIPMDropHandler(&a);
    cloud->AddIPMDropHandler(&b);
    cloud->AddIPMDropHandler(&c);
    // Taking out the middle handler shows that the remaining two are still called, in the order
    // they were added.
    cloud->RemoveIPMDropHandler(&b);
    auto sub = cloud->onDropPlumora.Subscribe([&](Plumora*) { log.push_back("onDropPlumora"); });

    ASSERT_TRUE(cloud->DropPM());
    // The event fires before the handlers are called.
    EXPECT_EQ(log, (std::vector<std::string>{"onDropPlumora", "a", "c"}));
    EXPECT_EQ(sounds, std::vector<std::string>{kDropSound});
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0], first);
    EXPECT_EQ(a.piece, first);
    EXPECT_NEAR(a.world.y, first->node().GetPosition().y, 1e-3f);
    // The hanging point is placed relative to the dropper and the dropper relative to the
    // container, so the two heights add up.
    EXPECT_NEAR(a.local.y, kCloudY + kGenerateY, 1e-4f) << "local to the box container";
    EXPECT_EQ(first->node().GetParent(), container);
    EXPECT_FLOAT_EQ(first->rigibody->GetVelocity().y, Cloud::StartSpeed);
    EXPECT_FLOAT_EQ(first->rigibody->GetVelocity().x, 0);
    EXPECT_FLOAT_EQ(first->rigibody->GetGravityScale(), 0.98f);
    EXPECT_TRUE(first->_collider->IsEnabled());
    EXPECT_EQ(cloud->GetNowPM(), nullptr);
    EXPECT_FALSE(cloud->DropPM()) << "the second tap within the cool-down";
    EXPECT_EQ(SoundCount(kDropSound), 1);

    int nextFrames = FramesUntil([&] { return cloud->GetNowPM() != nullptr; }, 60);
    EXPECT_NEAR(nextFrames * kFrame, 0.2f, 1.5f * kFrame);
    Plumora* second = cloud->GetNowPM();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->cur_level, 3) << "the level shown as next";
    ASSERT_EQ(added.size(), 2u);
    // The previewed 3 moves up to be the hanging piece, and the third scripted pick, 4, becomes
    // the new preview.
    EXPECT_EQ(added[1], std::make_pair(3, 4));
    EXPECT_FALSE(cloud->DropPM()) << "visible, but the cool-down still runs";
    int moreFrames = WaitReady();
    // Both waits count from the same drop, so their sum is the full cool-down. Each is rounded to
    // whole frames, hence the wider margin.
    EXPECT_NEAR((nextFrames + moreFrames) * kFrame, 0.4f, 2.5f * kFrame);
    EXPECT_TRUE(cloud->DropPM());
}

// The walk over the weights 9, 8, 7, 6, 5: each draw 1..35 lands on one level, nothing beyond 35.
TEST_F(DropperTest, NextLevelPickWalksTheWeights) {
    struct Case {
        int draw;
        int level;
    };
    // The running sums of the weights are 9, 17, 24, 30 and 35, and the draws sit on both sides of
    // each. Draw 17 is still level 2 while 18 is level 3, and 36 lies past the last sum and gives
    // 0.
    const Case cases[] = {{1, 1},  {9, 1},  {10, 2}, {17, 2}, {18, 3}, {24, 3},
                          {25, 4}, {30, 4}, {31, 5}, {35, 5}, {36, 0}};
    int sumSeen = 0;
    for (const Case& c : cases) {
        Cloud::pickDraw = [&, d = c.draw](int sum) {
            // The argument is the sum the dropper worked out itself, 9+8+7+6+5=35, and keeping it
            // shows which weights took part.
            sumSeen = sum;
            return d;
        };
        EXPECT_EQ(cloud->_GetPlumoraLevel(), c.level) << "draw " << c.draw;
    }
    EXPECT_EQ(sumSeen, 35) << "only the first five weights count";
}

TEST_F(DropperTest, SeededPicksFollowTheWeightsAndNeverPassFive) {
    eng::RandomGenerator generator(20240611u);
    // The upper end is exclusive, so a sum of 35 gives draws 1 to 35. A draw of 36 would come out
    // as level 0.
    Cloud::pickDraw = [&](int sum) { return generator.Range(1, sum + 1); };
    constexpr int kPicks = 35000;
    std::array<int, 7> counts{};
    for (int i = 0; i < kPicks; ++i) {
        int level = cloud->_GetPlumoraLevel();
        // These two assertions also guard the count below, since a level outside the array would
        // write past it.
        ASSERT_GE(level, 1);
        ASSERT_LE(level, 5);
        ++counts[level];
    }
    // 35000 picks over a weight sum of 35 make 1000 per unit of weight: 9000 for level 1, down to
    // 5000 for level 5. The margin of 250 is about three standard deviations for level 1, and the
    // fixed seed makes the outcome repeatable.
    for (int level = 1; level <= 5; ++level) EXPECT_NEAR(counts[level], 1000 * (10 - level), 250) << "level " << level;

    // Without a hook every pick has a fresh generator of its own; it still covers all five levels.
    Cloud::pickDraw = nullptr;
    std::array<int, 7> fresh{};
    // Clamping gathers levels outside 1 to 5 in slots 0 and 6, so a wrong pick shows up as a count
    // and not as a write outside the array.
    for (int i = 0; i < 700; ++i) ++fresh[std::clamp(cloud->_GetPlumoraLevel(), 0, 6)];
    EXPECT_EQ(fresh[0] + fresh[6], 0);
    // 700 picks give about 20 per unit of weight, so level 5 is expected near 100 times. The floor
    // of 30 is far lower because these draws are not seeded.
    for (int level = 1; level <= 5; ++level) EXPECT_GT(fresh[level], 30) << "level " << level;
}

TEST_F(DropperTest, RefreshEmptiesTheBoxAndReportsNewLevels) {
    ScriptPicks({1, 2, 3, 5, 4});  // the new game, the piece after the drop, the second game
    StartGame();
    CloudSpawn(3, OnBottom(3, -1.5f));
    CloudSpawn(4, OnBottom(4, 1.5f));
    ASSERT_TRUE(cloud->DropPM());
    Frames(20);
    // The two spawned pieces, the dropped one and the new waiting piece, which has arrived because
    // 20 frames outlast half the cool-down.
    ASSERT_EQ(cloud->GetAllPMs().size(), 4u);

    cloud->Refresh();
    std::vector<Plumora*> live = cloud->GetAllPMs();
    ASSERT_EQ(live.size(), 1u) << "only the new waiting piece";
    EXPECT_EQ(live[0], cloud->GetNowPM());
    EXPECT_EQ(live[0]->cur_level, 5);
    EXPECT_EQ(added.back(), std::make_pair(5, 4));
    EXPECT_EQ(cloud->_bubbleNextLvl, 4);
    EXPECT_FALSE(cloud->isReady) << "the cool-down restarts";
    // The waiting piece is live but not landed, so it is not part of the saved box.
    EXPECT_TRUE(cloud->GetFruitDatas().empty());
}

// Reload hands the player a piece; with one argument the preview's next level stays.
TEST_F(DropperTest, ReloadReplacesTheWaitingPieceAndSetsOrKeepsNext) {
    ScriptPicks({2, 3});
    StartGame();
    // Random picks stop at 5, so a 7 can only come from the argument. The 3 in the report is the
    // preview scripted at the start.
    cloud->Reload(7);
    EXPECT_EQ(added.back(), std::make_pair(7, 3));
    EXPECT_EQ(cloud->GetNowPM()->cur_level, 7);
    EXPECT_EQ(WaitingPiecesUnderPoint(), 1) << "the old waiting piece went back to the pool";
    // The waiting piece is counted here as well, so a size of 1 means the replaced one is no
    // longer live.
    EXPECT_EQ(cloud->GetAllPMs().size(), 1u);

    cloud->Reload(6, 2);
    EXPECT_EQ(added.back(), std::make_pair(6, 2));
    EXPECT_EQ(cloud->_bubbleNextLvl, 2);
    EXPECT_EQ(cloud->GetNowPM()->cur_level, 6);
    EXPECT_EQ(cloud->GetAllPMs().size(), 1u);
}

// A restart or a continue within 0.2 s of a drop: the pending next-piece step must not pick a new next
// level over the one just set, nor add a second waiting piece.
TEST_F(DropperTest, RestartOrContinueRightAfterADropKeepsItsLevels) {
    struct Case {
        const char* name;
        std::function<void(Cloud*)> act;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        {"restart", [](Cloud* c) { c->Refresh(); }, {5, 3}},
        {"continue", [](Cloud* c) { c->Reload(3, 4); }, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A late next-piece step would pick 1 (restart) or 5 (continue) for the next level.
        ScriptPicks({1, 2, 5, 3, 1, 1, 1});
        // The start uses picks 1 and 2. A restart then takes 5 and 3, leaving 1 for a late step,
        // while a continue takes none and leaves 5. Either leftover differs from the expected
        // preview, so a step that was not cancelled would be noticed.
        StartGame();
        ASSERT_TRUE(cloud->DropPM());
        // Five frames are fewer than the 0.2 s after which the next piece would appear, so that
        // step is still pending when the action runs.
        Frames(5);
        c.act(cloud);
        // Taken after the action's own report, so that any growth from here on comes from the old
        // step.
        const size_t reports = added.size();
        EXPECT_EQ(added.back(), c.expected);
        Frames(40);
        EXPECT_EQ(added.size(), reports) << "no late report from the cancelled step";
        EXPECT_EQ(cloud->_bubbleNextLvl, c.expected.second);
        ASSERT_NE(cloud->GetNowPM(), nullptr);
        EXPECT_EQ(cloud->GetNowPM()->cur_level, c.expected.first);
        EXPECT_EQ(WaitingPiecesUnderPoint(), 1);
        // Clears the pieces and reports so the second case does not inherit them from the first.
        cloud->RecycleAll();
        added.clear();
    }
}

// A special item takes the waiting piece's place for one drop; the same piece comes back afterwards.
TEST_F(DropperTest, SpecialItemDropsOnceAndTheWaitingPieceReturns) {
    ScriptPicks({2, 3});
    StartGame();
    Plumora* waiting = cloud->GetNowPM();
    // Created under the canvas, away from the hanging point, so the parent check after loading
    // proves that the dropper moved it.
    TestDroper item(canvasNode);
    std::vector<std::pair<std::string, int>> triggers;
    auto sub = cloud->onTriggerCustomDroper.Subscribe(
        [&](const std::string& key, const std::any& value) { triggers.emplace_back(key, std::any_cast<int>(value)); });
    std::vector<ICloudDroper*> customDrops;
    auto sub2 = cloud->onDropCustomPlumora.Subscribe([&](ICloudDroper* d) { customDrops.push_back(d); });
    std::vector<std::string> log;
    Recorder handler("h", log);
    cloud->AddIPMDropHandler(&handler);

    cloud->Reload(&item);
    EXPECT_EQ(cloud->GetCustomLoaded(), &item);
    EXPECT_EQ(item.disabled, 1);
    EXPECT_FALSE(waiting->node().ActiveSelf()) << "hidden, still waiting";
    // GetNowPM still names the hidden piece, so it alone does not tell what falls next;
    // GetCustomLoaded has to be asked as well.
    EXPECT_EQ(cloud->GetNowPM(), waiting);
    EXPECT_TRUE(item.obj->ActiveSelf());
    EXPECT_EQ(item.obj->GetParent(), generatePoint);
    EXPECT_NEAR(item.obj->GetPosition().y, generatePoint->GetPosition().y, 1e-3f);
    EXPECT_FLOAT_EQ(item.obj->GetLocalScale().x, 0);
    Frames(13);
    EXPECT_FLOAT_EQ(item.obj->GetLocalScale().x, 1) << "popped in within 0.2 s";
    ASSERT_TRUE(item.action);
    // The test plays the item's part here by calling the action that Reload installed, and the
    // report must come out at the dropper's event.
    item.action("AllPurposePM", 6);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0], std::make_pair(std::string("AllPurposePM"), 6));
    EXPECT_TRUE(cloud->GetAllPMs_InContainer().empty()) << "the hidden waiting piece is not in the box";

    WaitReady();
    // Counted just before the drop, to show later that the drop of an item draws no new level.
    const size_t reports = added.size();
    ASSERT_TRUE(cloud->DropPM());
    ASSERT_EQ(item.enabledWith.size(), 1u);
    EXPECT_FLOAT_EQ(item.enabledWith[0].x, 0);
    EXPECT_FLOAT_EQ(item.enabledWith[0].y, -4);
    EXPECT_EQ(item.obj->GetParent(), container);
    EXPECT_EQ(customDrops, std::vector<ICloudDroper*>{&item});
    EXPECT_EQ(log, std::vector<std::string>{"h custom"});
    EXPECT_EQ(handler.item, &item);
    EXPECT_NEAR(handler.local.y, kCloudY + kGenerateY, 1e-3f);
    EXPECT_EQ(cloud->GetCustomLoaded(), nullptr);
    EXPECT_EQ(cloud->GetNowPM(), waiting);
    EXPECT_TRUE(waiting->node().ActiveSelf());
    EXPECT_FLOAT_EQ(waiting->node().GetLocalScale().x, 1);
    EXPECT_EQ(SoundCount(kDropSound), 1) << "the item's drop sounds too";
    // Items are announced through onDropCustomPlumora only, so listeners for ordinary pieces hear
    // nothing of them.
    EXPECT_TRUE(dropped.empty());
    // Long enough for the next-piece step that an ordinary drop would have started.
    Frames(40);
    EXPECT_EQ(added.size(), reports) << "no new piece after an item's drop";
    EXPECT_EQ(cloud->GetNowPM(), waiting);
    EXPECT_EQ(cloud->_bubbleNextLvl, 3);
}

// The argument of UnloadCustom works as a filter: an item that is not the loaded one changes
// nothing, while null unloads whatever is loaded. Recycling therefore happens once per loading,
// however often the call is repeated.
TEST_F(DropperTest, UnloadActsOnlyOnTheLoadedItem) {
    StartGame();
    Plumora* waiting = cloud->GetNowPM();
    TestDroper item(canvasNode), other(canvasNode);
    cloud->Reload(&item);
    ASSERT_TRUE(item.action);

    cloud->UnloadCustom(&other);
    EXPECT_EQ(cloud->GetCustomLoaded(), &item);
    EXPECT_EQ(other.recycled + item.recycled, 0);
    EXPECT_FALSE(waiting->node().ActiveSelf());

    cloud->UnloadCustom(nullptr);
    EXPECT_EQ(cloud->GetCustomLoaded(), nullptr);
    EXPECT_EQ(item.recycled, 1);
    EXPECT_FALSE(item.action) << "its report line is cut";
    EXPECT_TRUE(waiting->node().ActiveSelf());
    EXPECT_FLOAT_EQ(waiting->node().GetLocalScale().x, 1);
    cloud->UnloadCustom(nullptr);
    EXPECT_EQ(item.recycled, 1) << "nothing loaded, nothing to do";

    // A second item in place of a loaded one sends the first back instead of leaving it hanging.
    cloud->Reload(&item);
    cloud->Reload(&other);
    // Once for the unload with null and once for being replaced by the other item.
    EXPECT_EQ(item.recycled, 2);
    EXPECT_EQ(cloud->GetCustomLoaded(), &other);
    cloud->UnloadCustom(&other);
    EXPECT_EQ(other.recycled, 1);
}

// An item loaded in the gap after a drop: the next piece arrives hidden behind it.
TEST_F(DropperTest, PieceMadeWhileAnItemIsLoadedWaitsHidden) {
    StartGame();
    ASSERT_TRUE(cloud->DropPM());
    TestDroper item(canvasNode);
    cloud->Reload(&item);
    // Waits for the half cool-down step, which still makes its piece although an item now occupies
    // the dropper.
    FramesUntil([&] { return cloud->GetNowPM() != nullptr; }, 30);
    ASSERT_NE(cloud->GetNowPM(), nullptr);
    EXPECT_FALSE(cloud->GetNowPM()->node().ActiveSelf());
    WaitReady();
    // This drop releases the item, not the hidden piece, which then takes its turn and becomes
    // visible.
    ASSERT_TRUE(cloud->DropPM());
    EXPECT_TRUE(cloud->GetNowPM()->node().ActiveSelf());
}

// Only landed pieces are the saved box: a falling piece and the waiting one stay out.
TEST_F(DropperTest, SavedBoxAndHighestQueryHoldOnlyLandedPieces) {
    StartGame();
    Plumora* a = CloudSpawn(2, OnBottom(2, -2));
    Plumora* b = CloudSpawn(2, OnBottom(2, 2));
    Plumora* c = CloudSpawn(5, OnBottom(5, 0));
    Frames(40);
    // The layer tells the state of a piece: a falling one is on kLayerPMCollider and moves to
    // kLayerPM when it lands.
    ASSERT_EQ(a->node().GetLayer(), kLayerPM);
    ASSERT_EQ(c->node().GetLayer(), kLayerPM);
    // Exactly level, so the tie is exact.
    a->SetOnlyShow(true);
    b->SetOnlyShow(true);
    b->node().SetLocalPosition({2, a->node().GetLocalPosition().y, 0});
    ASSERT_TRUE(cloud->DropPM());
    Frames(2);
    ASSERT_EQ(dropped.size(), 1u);
    ASSERT_EQ(dropped[0]->node().GetLayer(), kLayerPMCollider) << "still falling";
    // The dropped piece is in the air and a new one must also be hanging, so that both kinds to be
    // left out exist at the same time.
    FramesUntil([&] { return cloud->GetNowPM() != nullptr; }, 30);
    ASSERT_NE(cloud->GetNowPM(), nullptr);

    std::vector<FruitData> box = cloud->GetFruitDatas();
    ASSERT_EQ(box.size(), 3u);
    // The saved box lists the pieces in the order they were created, and its positions are world
    // positions, not local to the container.
    const Plumora* order[] = {a, b, c};
    for (size_t i = 0; i < box.size(); ++i) {
        EXPECT_EQ(box[i].fruitLevel, order[i]->cur_level);
        EXPECT_NEAR(box[i].posx, order[i]->node().GetPosition().x, 1e-3f);
        EXPECT_NEAR(box[i].posy, order[i]->node().GetPosition().y, 1e-3f);
    }

    Cloud::HighestPM result = cloud->GetPMs_HighestPM();
    EXPECT_EQ(result.plumoras, (std::vector<Plumora*>{a, b, c}));
    EXPECT_EQ(result.highest, c);
    EXPECT_EQ(result.lowest, a) << "a and b tie; the earlier one wins";
    // The member refers to a list that the dropper keeps, so its address is the same for each
    // result. A later call rewrites what an earlier result shows; copy the list to keep it.
    const std::vector<Plumora*>* list = &result.plumoras;
    EXPECT_EQ(&cloud->GetPMs_HighestPM().plumoras, list) << "the list is reused";

    cloud->RecycleAll();
    Cloud::HighestPM empty = cloud->GetPMs_HighestPM();
    EXPECT_TRUE(empty.plumoras.empty());
    EXPECT_EQ(empty.highest, nullptr);
    EXPECT_EQ(empty.lowest, nullptr);
}

// A saved box comes back where it was, at rest, popping 0.9 -> 1 in 0.3 s; the levels come from Reload.
TEST_F(DropperTest, RestoredPiecesPopInFromRestAtTheirSavedPlaces) {
    StartGame();
    CloudSpawn(3, OnBottom(3, -1.5f));
    CloudSpawn(6, OnBottom(6, 1.2f));
    Frames(60);
    std::vector<FruitData> saved = cloud->GetFruitDatas();
    ASSERT_EQ(saved.size(), 2u);

    cloud->Refresh();
    // Refresh leaves a new waiting piece behind. Removing that too means that whatever is found
    // afterwards came from the saved data or from Reload.
    cloud->RecycleAll();
    auto* reader = cloudNode->AddComponent<PlumorasReader>();
    reader->cloud = cloud;
    reader->InstantiatePlumoras(saved);
    // Restoring fills only the box, so the hanging piece and the preview are set separately.
    cloud->Reload(4, 2);

    std::vector<Plumora*> pieces = cloud->GetAllPMs_InContainer();
    ASSERT_EQ(pieces.size(), 2u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        Plumora* pm = pieces[i];
        EXPECT_EQ(pm->cur_level, saved[i].fruitLevel);
        EXPECT_NEAR(pm->node().GetPosition().x, saved[i].posx, 1e-3f);
        EXPECT_NEAR(pm->node().GetPosition().y, saved[i].posy, 1e-3f);
        EXPECT_EQ(pm->node().GetParent(), container);
        EXPECT_FLOAT_EQ(pm->node().GetLocalScale().x, 0.9f);
        EXPECT_FLOAT_EQ(pm->rigibody->GetVelocity().y, 0);
        EXPECT_FLOAT_EQ(pm->rigibody->GetGravityScale(), 0.98f);
        EXPECT_TRUE(pm->_collider->IsEnabled());
        EXPECT_EQ(pm->node().GetLayer(), kLayerPMCollider) << "lands at its first contact";
    }
    EXPECT_EQ(added.back(), std::make_pair(4, 2));
    // Nine frames end inside the 0.3 s pop-in and the ten that follow pass its end, so the scale
    // is seen both on its way and finished.
    Frames(9);
    EXPECT_GT(pieces[0]->node().GetLocalScale().x, 0.9f);
    EXPECT_LT(pieces[0]->node().GetLocalScale().x, 1);
    Frames(10);
    EXPECT_FLOAT_EQ(pieces[0]->node().GetLocalScale().x, 1);
    // A restored piece counts as landed only after a new contact, so it needs time to touch down
    // before it can be saved again.
    Frames(30);
    EXPECT_EQ(cloud->GetFruitDatas().size(), 2u) << "landed again";
}

// A damaged saved box keeps its sound pieces; the others are logged and left out, and nothing reaches the
// physics with a position it cannot take.
TEST_F(DropperTest, RestoringADamagedBoxDropsOnlyTheBadPieces) {
    StartGame();
    CloudSpawn(3, OnBottom(3, -1.5f));
    Frames(60);
    std::vector<FruitData> saved = cloud->GetFruitDatas();
    ASSERT_EQ(saved.size(), 1u);
    // A copy and not a reference, because adding to the vector below may move its elements.
    const FruitData good = saved[0];
    struct Bad {
        int level;
        float x, y;
    };
    // Three levels out of range at a good place, then five bad places for a good level. 1e38 is a
    // finite float, so a test for NaN and infinity alone would let it through, as it would the
    // last two, which are merely far away.
    for (Bad b : {Bad{0, good.posx, good.posy}, Bad{12, good.posx, good.posy}, Bad{-7, good.posx, good.posy},
                  Bad{2, good.posx, 1e38f}, Bad{2, NAN, good.posy}, Bad{2, good.posx, -INFINITY},
                  Bad{2, good.posx + 5000, good.posy}, Bad{2, good.posx, good.posy - 3000}})
        saved.push_back({b.level, b.x, b.y});
    cloud->Refresh();
    cloud->RecycleAll();
    auto* reader = cloudNode->AddComponent<PlumorasReader>();
    reader->cloud = cloud;
    reader->walls = eng::Handle<Collider_Wall>(walls);
    testsupport::LogCapture log;
    reader->InstantiatePlumoras(saved);
    // Gives the physics time to step, so a bad position that slipped through would have its effect
    // before the checks.
    Frames(30);
    ASSERT_EQ(cloud->GetAllPMs_InContainer().size(), 1u);
    EXPECT_EQ(cloud->GetAllPMs_InContainer()[0]->cur_level, 3);
    // One log line for each of the eight bad entries; the ninth entry is the good one.
    EXPECT_EQ(log.With("it is left out").size(), saved.size() - 1);
}

// Outside play a drop does nothing at all: no sound, no cool-down restart, the piece stays.
TEST_F(DropperTest, DropOutsidePlayIsRefusedWithNothingChanged) {
    for (GameState state : {GameState::pause, GameState::over}) {
        SCOPED_TRACE(static_cast<int>(state));
        // The round before ended with a drop, so each state begins with a fresh game and a ready
        // dropper.
        StartGame();
        Plumora* waiting = cloud->GetNowPM();
        const size_t reports = added.size();
        GameMediation::m_GameState(state);
        EXPECT_FALSE(cloud->DropPM());
        EXPECT_TRUE(cloud->isReady);
        // The stopwatch of the cool-down must not have been started by the refused call.
        EXPECT_FALSE(cloud->timer_Stopwatch_Cloud->isRun);
        EXPECT_EQ(cloud->GetNowPM(), waiting);
        EXPECT_EQ(waiting->node().GetParent(), generatePoint);
        EXPECT_TRUE(dropped.empty());
        EXPECT_EQ(SoundCount(kDropSound), 0);
        Frames(20);
        EXPECT_EQ(added.size(), reports);
        GameMediation::m_GameState(GameState::playing);
        // Accepted at once without waiting again, which shows that the refusal cost the player
        // nothing.
        EXPECT_TRUE(cloud->DropPM());
        // The next round expects empty lists, and this drop has just added to them.
        dropped.clear();
        sounds.clear();
    }
}

// The aim line reaches from line_Start down to the top of the piece under it, or to the bottom.
TEST_F(DropperTest, AimLineStopsAtTheLandedPieceBelow) {
    StartGame();
    Plumora* pm = CloudSpawn(5, OnBottom(5, 0));
    Frames(40);
    ASSERT_EQ(pm->node().GetLayer(), kLayerPM);
    auto* lineRect = line->node().GetComponent<eng::RectTransform>();

    cloud->ShowTargetLine();
    ASSERT_TRUE(line->node().ActiveSelf());
    // The piece's height is measured in the container but the line's start in the dropper, so the
    // dropper's height is taken off. With made-up numbers: dropper at 4, piece top at -2 and line
    // start at -1 give -1 - (-2 - 4) = 5.
    const float pieceTop = pm->node().GetLocalPosition().y + pm->_collider->GetRadius();
    EXPECT_NEAR(lineRect->GetHeight(), kLineStartY - (pieceTop - kCloudY), 0.01f);
    EXPECT_NEAR(line->node().GetPosition().x, lineStart->GetPosition().x, 1e-3f);
    EXPECT_NEAR(line->node().GetPosition().y, lineStart->GetPosition().y, 1e-3f);

    // Moves the dropper sideways past the piece, so that only the bottom lies under the line.
    cloudNode->SetLocalPosition({2.2f, kCloudY, 0});
    cloud->ShowTargetLine();
    EXPECT_NEAR(lineRect->GetHeight(), kLineStartY - (kBottomY - kCloudY), 0.01f) << "down to the bottom";
    EXPECT_NEAR(line->node().GetPosition().x, lineStart->GetPosition().x, 1e-3f);

    // Nothing hit: the line keeps its last length.
    const float last = lineRect->GetHeight();
    // An empty mask matches no layer, so nothing is hit even though the dropper goes back above
    // the piece.
    cloud->lineLayerMask(0);
    cloudNode->SetLocalPosition({0, kCloudY, 0});
    cloud->ShowTargetLine();
    EXPECT_FLOAT_EQ(lineRect->GetHeight(), last);
    cloud->HideTargetLine();
    EXPECT_FALSE(line->node().ActiveSelf());
}

// Pieces of the dropper report their merges through it and the merge result after its pop-in.
TEST_F(DropperTest, MergesOfItsPiecesAreForwarded) {
    StartGame();
    std::vector<Plumora*> made;
    auto sub = cloud->afterMergeCreatePM.Subscribe([&](Plumora* pm) { made.push_back(pm); });
    Plumora* lower = CloudSpawn(3, OnBottom(3, 0.3f));
    Frames(30);
    // Starts straight above the first piece and has to fall onto it, so the merge comes from a
    // real contact.
    CloudSpawn(3, {0.3f, lower->node().GetLocalPosition().y + Size(3) + 0.3f});
    // Waits for the merged piece and not for the merge report, because the piece is announced
    // later, after its pop-in.
    FramesUntil([&] { return !made.empty(); }, 120);
    // The two pieces give one report between them, with their old level 3; the piece made from
    // them has level 4.
    ASSERT_EQ(cloudMerges.size(), 1u);
    EXPECT_EQ(cloudMerges[0].first, 3);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->cur_level, 4);
    // The merged piece belongs to the same dropper as the two it came from.
    EXPECT_EQ(made[0]->plumoraCreater, cloud);
    EXPECT_TRUE(merges.empty()) << "the box's test creator saw nothing";
}

TEST_F(DropperTest, ShowsTheChosenDropperSkinWhenEnabled) {
    eng::Node* slotNode = eng::Node::Create("skin", cloudNode);
    slotNode->AddComponent<eng::RectTransform>();
    auto* slot = slotNode->AddComponent<SkinLoader>();
    cloud->cloudSkinLoader = slot;
    // The slot was assigned while the dropper was already enabled, so it is switched off and on to
    // run the enabling step again.
    cloudNode->SetActive(false);
    cloudNode->SetActive(true);
    ASSERT_NE(slot->plumoraSkin, nullptr);
    EXPECT_EQ(slot->plumoraSkin->SkinType, cfg::SkinType::Cloud);

    // A fresh loader, so an empty skin at the end cannot be confused with one loaded in the first
    // half.
    auto* other = eng::Node::Create("skin2", cloudNode)->AddComponent<SkinLoader>();
    cloud->cloudSkinLoader = other;
    cloud->isAutoLoadSkin = false;
    cloudNode->SetActive(false);
    cloudNode->SetActive(true);
    EXPECT_EQ(other->plumoraSkin, nullptr);
}

}  // namespace
}  // namespace playtest
