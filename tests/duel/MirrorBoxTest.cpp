// The opponent's box as the duel window shows it: fed by the opponent hub, over a loopback duel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "DuelTestBed.h"
#include "config/ConfigController.h"
#include "config/cfg/TableClasses.h"
#include "duel/BGSkinLoader.h"
#include "duel/IPMSynchrodata.h"
#include "duel/OnlineTimeBar.h"
#include "duel/Panel_Box.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/PlumoraImage.h"
#include "duel/ShowBoxGroup.h"
#include "duel/ShowBoxModel.h"
#include "duel/ShowBoxView.h"
#include "duel/ShowGadget_Shake.h"
#include "duel/ShowGadget_SuperRemove.h"
#include "duel/VFXManager.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "home/Panel_EditName.h"
#include "play/SkinLoader.h"
#include "support/LogCapture.h"
#include "ui/UIManager.h"

namespace {

using dueltest::DuelTest;

// The ids travel as text in the hub's notices and as keys of the view's maps, hence the to_string
// calls below.
constexpr int kHammer = 60001, kShake = 60002, kSuperRemove = 60003;

// Positions and speeds are given in wire units, as the opponent would send them. The view divides
// positions by its netScale, so the checks do the same.
PlumoraData Piece(int id, int level, eng::Vec2 wire, eng::Vec2 velocity = {0, 0}) {
    PlumoraData d;
    d.Init(id, level, wire, velocity, true);
    return d;
}

// The tests raise the opponent hub's events by hand, so a notice acts at once and in a chosen
// order. Just the last test sends its data over the service.
class MirrorBox : public DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        // The duel has to run before the window is looked up, since the view is read from the duel
        // window. A fatal failure in SetUp makes the framework skip the test body, so tests may
        // use both pointers unchecked.
        StartDuel();
        window = UIManager::Instance()->GetWindow<Panel_MainGameOnline>();
        ASSERT_NE(window, nullptr);
        view = window->showBoxView.Get();
        ASSERT_NE(view, nullptr);
    }
    PMEvent& Hub() { return A->OtherSide(); }
    // Null means that the id is not shown. Images are pooled, so a pointer kept past a removal may
    // by then stand for another piece; look it up again by id.
    PlumoraImage* Shown(const std::string& id) {
        auto& imgs = view->GetPMImgs();
        auto it = imgs.find(id);
        return it == imgs.end() ? nullptr : it->second.Get();
    }
    // The view again for an opponent with these gadgets.
    void Equip(std::vector<int> gadgets) {
        // The profile is copied, changed and put back, so name and skins stay as they were.
        // SetData then rebuilds the view's gadget slots from it.
        MatchData profile = A->OtherMatchData();
        profile.gadgetEquiped = std::move(gadgets);
        A->UseOtherMatchData(std::move(profile));
        view->SetData(A->OtherSide(), A->OtherMatchData());
    }
    // The id must be shown, because the result of the lookup is used without a check.
    eng::Vec3 LocalOf(const std::string& id) { return Shown(id)->GetNode()->GetLocalPosition(); }

    Panel_MainGameOnline* window = nullptr;
    ShowBoxView* view = nullptr;
};

TEST_F(MirrorBox, SpawnsSnapshotsAndRemovalsFollowTheNotices) {
    Hub().PlumoraGenerate.Invoke(Piece(2, 3, {450, 900}), true);
    ASSERT_NE(Shown("2"), nullptr);
    EXPECT_FLOAT_EQ(LocalOf("2").x, 450 / view->netScale);
    EXPECT_LT(Shown("2")->GetRigidbody2D()->GetVelocity().y, 0) << "a new drop starts falling";

    testsupport::LogCapture logs;
    // The repeated id comes with another level and place, so an overwrite would be noticed.
    Hub().PlumoraGenerate.Invoke(Piece(2, 5, {100, 100}), true);
    EXPECT_EQ(Shown("2")->Level(), 3) << "a second spawn of a shown id keeps the first";
    // Log texts are matched literally, so a change of wording in the view must be made here too.
    EXPECT_TRUE(logs.Has("尝试生成已存在的PlumoraImage:2"));

    std::map<std::string, PMLocal> snapshot;
    // One snapshot holds a known and an unknown id; the unknown one is logged and must not stop
    // the other from moving.
    snapshot["2"].SetLocal(300, 150, 0, 0);
    snapshot["77"].SetLocal(10, 10, 0, 0);
    // With physics on, gravity would move the piece as well. Switched off, any change of place
    // comes from the snapshot.
    Shown("2")->GetRigidbody2D()->SetSimulated(false);
    const eng::Vec3 before = LocalOf("2");
    Hub().UpdateLocal.Invoke(snapshot);
    EXPECT_EQ(LocalOf("2"), before) << "a snapshot glides the piece there instead of setting it";
    // 30 frames are 0.3 s, a little longer than the quarter second a correction takes.
    Step(30);
    EXPECT_NEAR(LocalOf("2").x, 300 / view->netScale, 1e-4);
    EXPECT_NEAR(LocalOf("2").y, 150 / view->netScale, 1e-4);
    EXPECT_TRUE(logs.Has("尝试更新不存在的PlumoraImage:77"));
    EXPECT_EQ(Shown("77"), nullptr) << "an unknown id moves nothing";

    Hub().PlumoraDestroy.Invoke("2");
    EXPECT_EQ(Shown("2"), nullptr);
    Hub().PlumoraDestroy.Invoke("2");
    EXPECT_TRUE(logs.Has("尝试隐藏不存在的PlumoraImage:2"));
}

TEST_F(MirrorBox, AMergeShowsTheBonusAndTheComboAndAnUnknownOneOnlyKeepsTheTime) {
    // The value -1 stands for "callback not run", as neither callback would report it here.
    int bonus = -1, combo = -1;
    view->onBonusSeconds = [&](int s) { bonus = s; };
    view->onComboLevel = [&](int l) { combo = l; };
    Hub().PlumoraGenerate.Invoke(Piece(5, 4, {450, 100}), true);
    // The notice carries the opponent's total: the "+N s" is what this merge added to it.
    const int earned = ConfigController::Instance()->GetOnlineMergeTime(5);
    // The piece shown is level 4, so the merge makes level 5, which is the combo expected. The
    // view's total starts at 0, so the bonus is the whole 2 + earned; the surplus of 2 shows that
    // the bonus comes from the totals and not from the level.
    Hub().PlumoraMerge.Invoke("4", "5", 2 + earned);
    EXPECT_EQ(Shown("5"), nullptr);
    EXPECT_EQ(combo, 5);
    EXPECT_EQ(bonus, 2 + earned);
    EXPECT_EQ(view->mergeTime, 2 + earned);

    // Piece 9 is unknown, so there is no place or level to show a bonus for. The total of 11 is
    // still stored; without it the next merge would count these seconds again.
    bonus = combo = -1;
    testsupport::LogCapture logs;
    Hub().PlumoraMerge.Invoke("8", "9", 11);
    EXPECT_EQ(view->mergeTime, 11);
    EXPECT_EQ(bonus, -1);
    EXPECT_EQ(combo, -1);
    EXPECT_TRUE(logs.Has("尝试查找不存在的PlumoraImage id: 9"));

    // The merge result arrives as a spawn that is not new: it pops in from nothing.
    Hub().PlumoraGenerate.Invoke(Piece(10, 5, {450, 100}), false);
    // The size starts at zero and is full after 40 frames, unlike a new drop, which starts
    // falling.
    EXPECT_FLOAT_EQ(Shown("10")->GetNode()->GetLocalScale().x, 0);
    Step(40);
    EXPECT_FLOAT_EQ(Shown("10")->GetNode()->GetLocalScale().x, 1);
}

// Three opponent merges within 0.1 s float their "+N s" over the opponent's bar 0.3 s apart, oldest first.
TEST_F(MirrorBox, OpponentBonusTextsQueueAThirdOfASecondApart) {
    OnlineTimeBar* bar = window->otherBar.Get();
    ASSERT_NE(bar->tra_addTime, nullptr);
    eng::Node* parent = bar->tra_addTime->GetNode();
    // Nodes already under the parent are noted first, so that just the bonus texts added later are
    // timed.
    std::set<eng::Node*> known;
    for (int i = 0; i < parent->ChildCount(); ++i) known.insert(parent->GetChild(i));
    for (int i = 0; i < 3; ++i)
        Hub().PlumoraGenerate.Invoke(Piece(30 + i, 2 + i, {100.f + 300.f * static_cast<float>(i), 100}), true);
    std::vector<double> shownAt;
    const double start = eng::Time::time();
    // The insert reports true the first time a node is seen, which gives each text one time stamp.
    // This works because the three texts appear within about 0.6 s, before any of them has been up
    // for the second after which it could be reused.
    auto watch = [&] {
        for (int c = 0; c < parent->ChildCount(); ++c)
            if (known.insert(parent->GetChild(c)).second) shownAt.push_back(eng::Time::time() - start);
    };
    // Each notice's total grows by two: three bonuses of two seconds.
    for (int i = 0; i < 3; ++i) {
        // The totals are 2, 4 and 6. Sending 2 each time would make the later bonuses zero.
        Hub().PlumoraMerge.Invoke("0", std::to_string(30 + i), 2 * (i + 1));
        // Three frames between the notices send all of them within a tenth of a second, far
        // quicker than they may be shown.
        Step(3);
        watch();
    }
    for (int i = 0; i < 150 && shownAt.size() < 3; ++i) {
        Step();
        watch();
    }
    ASSERT_EQ(shownAt.size(), 3u);
    // The tolerance equals three frames, the coarsest interval at which the first loop looks.
    EXPECT_NEAR(shownAt[1] - shownAt[0], 0.3, 0.03);
    EXPECT_NEAR(shownAt[2] - shownAt[1], 0.3, 0.03);
}

// A shown text goes back to its pool on the recycler's first pass after a second, and comes out of it
// again for the next bonus; a side without an anchor or template queues nothing.
TEST_F(MirrorBox, BonusTextsAreRecycledASecondAfterTheyShowAndNeedTheirAnchor) {
    VFXManager* vfx = VFXManager::Instance();
    eng::Node* anchor = window->ownBar->tra_addTime->GetNode();
    // The bonus text is taken to be the first active child of the anchor, which holds while
    // nothing else under it is active.
    auto shownText = [&]() -> eng::Node* {
        for (int c = 0; c < anchor->ChildCount(); ++c)
            if (anchor->GetChild(c)->ActiveSelf()) return anchor->GetChild(c);
        return nullptr;
    };
    vfx->ShowAddTimeFromLocal(3);
    ASSERT_TRUE(StepUntil([&] { return shownText() != nullptr; }, 20));
    eng::Node* text = shownText();
    EXPECT_EQ(text->GetComponent<eng::Text>()->GetText(), "+3s");
    const double shown = eng::Time::time();
    ASSERT_TRUE(StepUntil([&] { return shownText() == nullptr; }, 200));
    const double back = eng::Time::time() - shown;
    EXPECT_GE(back, 1.0 - 1e-6);
    // The recycler looks once per rateTime, so a text can stay up to that much longer than a
    // second; 0.02 allows two frames more.
    EXPECT_LE(back, 1.0 + VFXManager::rateTime + 0.02);
    vfx->ShowAddTimeFromLocal(5);
    ASSERT_TRUE(StepUntil([&] { return shownText() != nullptr; }, 20));
    EXPECT_EQ(shownText(), text) << "the pooled text comes back";

    // Each call leaves out one of the two things a text needs, first the anchor and then the
    // template. Queuing nothing keeps texts from piling up that could not be shown.
    vfx->SetServer(nullptr, window->otherBar->txt_addTime.Get());
    vfx->ShowAddTimeFromServer(4);
    vfx->SetServer(window->otherBar->tra_addTime->GetNode(), nullptr);
    vfx->ShowAddTimeFromServer(4);
    EXPECT_TRUE(vfx->timeSeverQuene.empty());
    testsupport::LogCapture logs;
    const int children = anchor->ChildCount();
    vfx->ShowPlumoraMerge(7, anchor, 0, 0);
    // The particle may not be available in the test run, so either a new child or the log about it
    // is accepted.
    EXPECT_TRUE(anchor->ChildCount() == children + 1 || logs.Has("没有找到particle:Art/eff/Particle_07"));
    // The level is padded to two digits: 7 gives 07 in the path above and 11 stays 11.
    EXPECT_EQ(VFXManager::ParticleName(11), "Particle_11");
}

// A hostile sender: levels outside 1-11 and floods are dropped with logs, far positions land in the box.
TEST_F(MirrorBox, BadLevelsFloodsAndFarPositionsAreContained) {
    testsupport::LogCapture logs;
    // Levels 0 and 12 lie directly beside the accepted range, so an error by one at either end
    // would show.
    Hub().PlumoraGenerate.Invoke(Piece(3, 0, {100, 100}), true);
    Hub().PlumoraGenerate.Invoke(Piece(4, 12, {100, 100}), true);
    EXPECT_EQ(Shown("3"), nullptr);
    EXPECT_EQ(Shown("4"), nullptr);
    EXPECT_EQ(logs.Count("no such level"), 2);

    // The ids differ from one another, so the surplus of 50 is turned away by the limit on images
    // and not as repeats.
    for (int id = 100; id < 100 + ShowBoxView::kMaxImages + 50; ++id)
        Hub().PlumoraGenerate.Invoke(Piece(id, 1, {450, 500}), true);
    EXPECT_EQ(static_cast<int>(view->GetPMImgs().size()), ShowBoxView::kMaxImages);
    EXPECT_EQ(logs.Count("already shows"), 50);

    // One image is removed first to free a place; otherwise piece 5 would be refused by the limit
    // and its position would go untested.
    Hub().PlumoraDestroy.Invoke("100");
    Hub().PlumoraGenerate.Invoke(Piece(5, 2, {65535, 65535}, {30000, -30000}), true);
    ASSERT_NE(Shown("5"), nullptr);
    EXPECT_LE(LocalOf("5").x, view->boxSize.x);
    // The height limit is 1.3 times the box, which leaves room above the rim for pieces being
    // dropped. The width limit is the box itself.
    EXPECT_LE(LocalOf("5").y, view->boxSize.y * 1.3f + 0.001f);
    std::map<std::string, PMLocal> snapshot;
    // These are the ends of the unsigned and signed 16-bit ranges, the largest values such fields
    // could hold.
    snapshot["5"].SetLocal(65535, 0, 32767, -32768);
    Hub().UpdateLocal.Invoke(snapshot);
    // The limit is set in wire units, so it is converted as a speed is: divided by netScale, then
    // multiplied by physicsRatio.
    EXPECT_LE(std::abs(Shown("5")->GetRigidbody2D()->GetVelocity().x),
              ShowBoxView::kMaxWireSpeed / view->netScale * view->physicsRatio + 0.01f);
    Step(100);  // nothing crashes while the pile settles
}

// Piece ids and gadget ids share the keys of one snapshot. Here both are 60001, and the shown
// piece has to win or it would stop following its reports.
TEST_F(MirrorBox, ASnapshotEntryForAShownPieceIdGoesToThePieceEvenWhenAGadgetHasThatId) {
    Equip({kHammer});
    Hub().PlumoraGenerate.Invoke(Piece(kHammer, 2, {450, 400}), true);
    std::map<std::string, PMLocal> snapshot;
    snapshot[std::to_string(kHammer)].SetLocal(200, 100, 0, 0);
    Shown(std::to_string(kHammer))->GetRigidbody2D()->SetSimulated(false);
    Hub().UpdateLocal.Invoke(snapshot);
    Step(30);
    EXPECT_NEAR(LocalOf(std::to_string(kHammer)).x, 200 / view->netScale, 1e-4);
}

// The copy between snapshots: a report behind the local copy is worked off over a quarter second in
// even steps, never at once; a falling piece whose reports lag a little never hops back up.
TEST_F(MirrorBox, SnapshotsGlideThePieceThereAndNeverThrowItBack) {
    const float unit = view->netScale;
    Hub().PlumoraGenerate.Invoke(Piece(2, 3, {450, 600}), true);
    Shown("2")->GetRigidbody2D()->SetSimulated(false);
    std::map<std::string, PMLocal> snapshot;
    snapshot["2"].SetLocal(450, 300, 0, 0);
    Hub().UpdateLocal.Invoke(snapshot);
    // The report lies 300 wire units below the copy, so the glide covers 300 / unit in local
    // units.
    const float distance = (600 - 300) / unit;
    float last = LocalOf("2").y, biggest = 0;
    for (int i = 0; i < 40; ++i) {
        Step();
        const float y = LocalOf("2").y;
        EXPECT_LE(y, last + 1e-5f) << "frame " << i << ": the glide only goes one way";
        biggest = std::max(biggest, last - y);
        last = y;
    }
    EXPECT_NEAR(last, 300 / unit, 1e-4);
    // An even glide moves distance * step / kCorrectionTime in one step: with a 10 ms step and
    // 0.25 s that is 1/25 of the way, or 12 of the 300 wire units. The extra millisecond allows
    // for rounding.
    EXPECT_LE(biggest, distance * (eng::Time::fixedDeltaTime() + 1e-3f) / PlumoraImage::kCorrectionTime)
        << "spread over the correction time";

    // A drop falling in the opponent's box (a twin piece falling beside it stands for the sender's), reported
    // three times a second a tenth of a second late: the copy keeps falling through every report.
    Hub().PlumoraGenerate.Invoke(Piece(3, 2, {200, 1100}), true);
    // The twin starts at the same height and level but to the side, so the two fall alike without
    // touching.
    Hub().PlumoraGenerate.Invoke(Piece(4, 2, {700, 1100}), true);
    PlumoraImage* copy = Shown("3");
    PlumoraImage* sender = Shown("4");
    std::vector<eng::Vec2> history;  // the sender's wire position and velocity, one per frame
    std::vector<eng::Vec2> speeds;
    float prev = LocalOf("3").y;
    int reports = 0;
    for (int frame = 0; frame < 200; ++frame) {
        const eng::Vec3 at = sender->GetNode()->GetLocalPosition();
        history.push_back({at.x * unit, at.y * unit});
        const eng::Vec2 v = sender->GetRigidbody2D()->GetVelocity();
        // This reverses the view's conversion of speeds, so the report holds what a sender would
        // have put on the wire.
        speeds.push_back({v.x * unit / view->physicsRatio, v.y * unit / view->physicsRatio});
        // Reports go out at frames 32, 65, 98 and so on. The one at frame 32 carries the state of
        // frame 22, which is 0.1 s old and therefore higher up than the copy now is.
        if (frame % 33 == 32) {
            const auto late = static_cast<std::size_t>(frame - 10);
            snapshot.clear();
            snapshot["3"].SetLocal(200, static_cast<int>(history[late].y), 0, static_cast<int>(speeds[late].y));
            Hub().UpdateLocal.Invoke(snapshot);
            ++reports;
        }
        Step();
        // The loop ends before the landing, where a bounce upward would be natural and would fail
        // the check.
        if (at.y < 1.5f) break;  // about to land
        const float y = copy->GetNode()->GetLocalPosition().y;
        EXPECT_LE(y, prev) << "frame " << frame << ": the copy is thrown back up";
        prev = y;
    }
    // Without at least one report the loop would have proved nothing about late ones.
    EXPECT_GE(reports, 1);
}

TEST_F(MirrorBox, TheOpponentsGadgetsFillTheSlotsAndAMissingSkinFallsBackToTheDefault) {
    Equip({kHammer, kSuperRemove});
    // There are three slots, and those without a gadget get a placeholder: two gadgets leave one,
    // three leave none, and an empty list leaves three. Setting the view up again replaces the
    // earlier content and does not add to it.
    EXPECT_EQ(view->gadgetButtonDic.size(), 2u);
    EXPECT_EQ(view->PlaceholderCount(), 1);
    Equip({kHammer, kShake, kSuperRemove});
    EXPECT_EQ(view->PlaceholderCount(), 0);
    Equip({});
    EXPECT_EQ(view->PlaceholderCount(), 3);

    testsupport::LogCapture logs;
    MatchData unskinned = A->OtherMatchData();
    // The skin data is optional; a profile without it must still give each piece a picture, so -1,
    // no skin, is not accepted.
    unskinned.skinData.reset();
    A->UseOtherMatchData(std::move(unskinned));
    view->SetData(A->OtherSide(), A->OtherMatchData());
    EXPECT_NE(view->SkinIdForLevel(3), -1);
    EXPECT_TRUE(logs.Has("缺失皮肤,使用默认皮肤ID："));
}

// Heights 300, 120 and 500 go in the order 500, 300, 120, 100 ms apart; the end follows 100 ms later.
TEST_F(MirrorBox, TheWinExplosionGoesFromTheTopDown) {
    const double unit = view->netScale;
    // Ids and heights are out of step on purpose: going by id, by arrival or from the bottom up
    // would each give another order than 4, 2, 3.
    for (auto [id, y] : {std::pair{2, 300.0}, {3, 120.0}, {4, 500.0}})
        Hub().PlumoraGenerate.Invoke(Piece(id, 1, {100.f + 200.f * static_cast<float>(id - 2), static_cast<float>(y)}),
                                     false);
    // Held still, the pieces keep the heights the order is worked out from.
    for (PlumoraImage* p : {Shown("2"), Shown("3"), Shown("4")}) p->GetRigidbody2D()->SetSimulated(false);
    (void)unit;
    std::vector<std::pair<std::string, double>> gone;
    double endedAt = -1;
    const double start = eng::Time::time();
    // The callback marks the end of the whole sequence, so whoever raises the event can wait for
    // it.
    Hub().OtherBoxViewBoom.Invoke([&] { endedAt = eng::Time::time() - start; });
    for (int i = 0; i < 200 && endedAt < 0; ++i) {
        // Removals are looked for once per frame, so times are exact to about 10 ms; the tolerance
        // of 25 ms covers that at both ends. The loop can stop at the callback because it comes
        // 100 ms after the last removal.
        for (const char* id : {"2", "3", "4"})
            if (!Shown(id) && std::none_of(gone.begin(), gone.end(), [&](const auto& g) { return g.first == id; }))
                gone.emplace_back(id, eng::Time::time() - start);
        Step();
    }
    ASSERT_EQ(gone.size(), 3u);
    EXPECT_EQ(gone[0].first, "4");
    EXPECT_EQ(gone[1].first, "2");
    EXPECT_EQ(gone[2].first, "3");
    EXPECT_NEAR(gone[2].second - gone[1].second, 0.1, 0.025);
    ASSERT_GE(endedAt, 0);
    EXPECT_NEAR(endedAt - gone[2].second, 0.1, 0.025);
}

TEST_F(MirrorBox, TheHammerReplayActsOnlyOnUse) {
    Equip({kHammer});
    Hub().PlumoraGenerate.Invoke(Piece(2, 3, {450, 100}), true);
    const std::string hammer = std::to_string(kHammer);
    // The same notice is sent with three phases, and just the last may remove the piece and grey
    // the button.
    Hub().GadgetUse.Invoke(hammer, "2", GadgetUseEnum::Update, {0, 0});
    EXPECT_TRUE(view->gadgetButtonDic.at(hammer)->IsEnabled()) << "positions come only in snapshots";
    Hub().GadgetUse.Invoke(hammer, "2", GadgetUseEnum::Start, {0, 0});
    EXPECT_NE(Shown("2"), nullptr) << "a hammer Start does nothing";
    Hub().GadgetUse.Invoke(hammer, "2", GadgetUseEnum::Used, {0, 0});
    EXPECT_EQ(Shown("2"), nullptr);
    EXPECT_FALSE(view->gadgetButtonDic.at(hammer)->IsEnabled()) << "the opponent's button greys";

    testsupport::LogCapture logs;
    // An unknown gadget id is logged and ignored, so a gadget that the view has no slot for does
    // no harm to the replay.
    Hub().GadgetUse.Invoke("60009", "2", GadgetUseEnum::Used, {0, 0});
    EXPECT_TRUE(logs.Has("不存在的gadgetID60009"));
}

// Four level-3 pieces: all four are hit, the lowest first, 100 ms apart; a level-2 piece stays.
TEST_F(MirrorBox, SuperRemoveHitsThePiecesOfOneLevelLowestFirst) {
    Equip({kSuperRemove});
    // The heights belong to ids 10 to 13 in turn, so from the lowest up the order is 11, 13, 10,
    // 12.
    const float ys[] = {400, 100, 700, 250};
    for (int i = 0; i < 4; ++i)
        Hub().PlumoraGenerate.Invoke(Piece(10 + i, 3, {100.f + 200.f * static_cast<float>(i), ys[i]}), false);
    Hub().PlumoraGenerate.Invoke(Piece(20, 2, {450, 900}), false);
    for (auto& [id, h] : view->GetPMImgs()) h->GetRigidbody2D()->SetSimulated(false);
    auto* replay = dynamic_cast<ShowGadget_SuperRemove*>(view->showGadgetDic.at(std::to_string(kSuperRemove)).Get());
    ASSERT_NE(replay, nullptr);
    ASSERT_NE(replay->gadgetSR_Ball, nullptr);
    ASSERT_NE(replay->gadgetSR_MagicStick, nullptr);
    // The named piece just chooses the level. Piece 12 is the highest of its level and is hit
    // last, so the target gets no precedence.
    Hub().GadgetUse.Invoke(std::to_string(kSuperRemove), "12", GadgetUseEnum::Used, {0, 0});
    std::vector<std::string> order;
    bool stickShown = false, ballShown = false, outlined = false;
    float maxOutline = 0;
    int lines = 0;
    for (int i = 0; i < 600 && order.size() < 4; ++i) {
        Step();
        // Stick, ball, lines and outline are visible for part of the replay only, so each is
        // remembered as soon as one frame shows it.
        stickShown = stickShown || replay->gadgetSR_MagicStick->GetNode()->ActiveSelf();
        ballShown = ballShown || replay->gadgetSR_Ball->GetNode()->ActiveSelf();
        lines = std::max(lines, replay->LinesOut());
        for (const char* id : {"10", "11", "12", "13"})
            if (PlumoraImage* hit = Shown(id); hit && hit->HitRunning()) {
                maxOutline = std::max(maxOutline, hit->OutlineStrength());
                for (auto& img : hit->tempSkin_Imgs)
                    if (img && img->material.name == "outline") outlined = true;
            }
        for (const char* id : {"10", "11", "12", "13"})
            if (!Shown(id) && std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"11", "13", "10", "12"}));
    EXPECT_NE(Shown("20"), nullptr);
    EXPECT_TRUE(stickShown) << "the magic stick swings first";
    EXPECT_TRUE(ballShown);
    EXPECT_GE(lines, 2) << "a line runs to each piece";
    EXPECT_TRUE(outlined) << "a hit piece's skin wears the outline";
    EXPECT_GT(maxOutline, 0.5f) << "and the outline blinks up";
    // A reused image comes back plain.
    for (auto& [id, h] : view->GetPMImgs()) {
        EXPECT_TRUE(h->tempSkin_Imgs.empty()) << id;
        for (eng::Image* img : h->GetNode()->GetComponentsInChildren<eng::Image>(true))
            EXPECT_TRUE(img->material.name.empty()) << id;
    }
    // The replay goes on a little after the last piece is gone; ball and lines are put away by the
    // time isRun turns false.
    ASSERT_TRUE(StepUntil([&] { return !replay->isRun; }, 300));
    EXPECT_FALSE(replay->gadgetSR_Ball->GetNode()->ActiveSelf());
    EXPECT_EQ(replay->LinesOut(), 0) << "every line back in its pool";

    // A targeted piece removed by a notice during the swing is skipped; its pooled image, shown again as
    // another piece, is left alone.
    for (int i = 0; i < 3; ++i)
        Hub().PlumoraGenerate.Invoke(Piece(30 + i, 4, {150.f + 300.f * static_cast<float>(i), 300}), false);
    for (auto& [id, h] : view->GetPMImgs()) h->GetRigidbody2D()->SetSimulated(false);
    Hub().GadgetUse.Invoke(std::to_string(kSuperRemove), "30", GadgetUseEnum::Used, {0, 0});
    // Two frames are enough to start the swing but not to reach the first hit, so the targets are
    // already chosen when piece 31 goes.
    Step(2);
    Hub().PlumoraDestroy.Invoke("31");
    // The new piece can take the image that 31 gave back. A replay that kept image pointers
    // without checking which piece they stand for would hit it.
    Hub().PlumoraGenerate.Invoke(Piece(40, 2, {450, 300}), false);
    EXPECT_TRUE(StepUntil([&] { return !Shown("30") && !Shown("32") && !replay->isRun; }, 600));
    Step(30);
    ASSERT_NE(Shown("40"), nullptr) << "a new piece in a reused image is not hit";
    EXPECT_FALSE(Shown("40")->HitRunning());
}

// The copy shrinks to 0.9, the clip moves the walls and both background layers, and then every part is back
// under its parent, in its place among its siblings, at exactly its position, angle and scale.
TEST_F(MirrorBox, TheShakeReplayShrinksTheCopyAndPutsEveryPartBackExactly) {
    Equip({kShake});
    Step(2);  // the frame's rectangles placed
    auto* shake = dynamic_cast<ShowGadget_Shake*>(view->showGadgetDic.at(std::to_string(kShake)).Get());
    ASSERT_NE(shake, nullptr);
    ASSERT_NE(view->bgSkinLoader, nullptr);
    // Parent, place among the siblings and transform are compared exactly, without tolerance, so
    // the replay has to put stored values back and not compute its way back.
    struct Pose {
        eng::Node* parent;
        int sibling;
        eng::Vec3 position, scale, angles;
        bool operator==(const Pose&) const = default;
    };
    auto pose = [](eng::Node* n) {
        return Pose{n->GetParent(), n->GetSiblingIndex(), n->GetLocalPosition(), n->GetLocalScale(),
                    n->GetLocalEulerAngles()};
    };
    // The order matters below: 0 is the back layer, 1 the box that holds the pieces, 2 the front
    // layer and 3 the walls.
    eng::Node* parts[] = {view->bgSkinLoader->GetBG(), view->tra_Box.Get(), view->bgSkinLoader->GetFG(),
                          view->tra_bg.Get()};
    std::vector<Pose> before;
    for (eng::Node* n : parts) {
        ASSERT_NE(n, nullptr);
        before.push_back(pose(n));
    }
    // The world scale is used because the shrinking may come from a parent, which the box's local
    // scale would not show.
    const float boxScale = view->tra_Box->GetLossyScale().x;
    Hub().PlumoraGenerate.Invoke(Piece(5, 3, {450, 300}), true);
    Hub().GadgetUse.Invoke(std::to_string(kShake), "0", GadgetUseEnum::Start, {0, 0});
    Step(50);
    // After half a second the shrinking is under way: the ratio must lie strictly between 1 and
    // kShrink, which rules out a jump straight to the final size.
    const float half = view->tra_Box->GetLossyScale().x / boxScale;
    EXPECT_LT(half, 1.f) << "the copy shrinks";
    EXPECT_GT(half, ShowGadget_Shake::kShrink);
    // The collision mode is switched for the length of the shake and must be Continuous again
    // afterwards.
    EXPECT_EQ(Shown("5")->GetRigidbody2D()->GetCollisionDetectionMode(), eng::CollisionDetectionMode2D::Discrete);
    // Together with the 50 frames before, this makes a little over one second, by which time the
    // full shrink is reached.
    Step(55);
    EXPECT_NEAR(view->tra_Box->GetLossyScale().x / boxScale, ShowGadget_Shake::kShrink, 1e-3f);
    // The clip runs: the walls and both layers leave their places, the piece parent does not.
    const eng::Vec3 wallsAt = parts[3]->GetPosition(), backAt = parts[0]->GetPosition(),
                    frontAt = parts[2]->GetPosition();
    const eng::Vec3 boxAt = parts[1]->GetPosition();
    bool wallsMoved = false, backMoved = false, frontMoved = false, tilted = false;
    // Movement is looked for in each frame, because the parts swing and may pass through their
    // starting places.
    for (int i = 0; i < 100 && shake->isRun; ++i) {
        Step();
        wallsMoved = wallsMoved || parts[3]->GetPosition() != wallsAt;
        backMoved = backMoved || parts[0]->GetPosition() != backAt;
        frontMoved = frontMoved || parts[2]->GetPosition() != frontAt;
        tilted = tilted || std::fabs(parts[3]->GetRotationZ()) > 1;
    }
    EXPECT_TRUE(wallsMoved);
    EXPECT_TRUE(backMoved);
    EXPECT_TRUE(frontMoved);
    EXPECT_TRUE(tilted) << "the walls tilt with the clip";
    EXPECT_EQ(parts[1]->GetPosition(), boxAt) << "the pieces are pushed, never moved with the box";
    ASSERT_TRUE(StepUntil([&] { return !shake->isRun; }, 400));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pose(parts[i]), before[static_cast<std::size_t>(i)]) << "part " << i;
    EXPECT_EQ(view->tra_Box->GetLossyScale().x, boxScale);
    EXPECT_EQ(Shown("5")->GetRigidbody2D()->GetCollisionDetectionMode(), eng::CollisionDetectionMode2D::Continuous);

    // A new duel's set-up in the middle of a shake puts everything back as well.
    Hub().GadgetUse.Invoke(std::to_string(kShake), "0", GadgetUseEnum::Start, {0, 0});
    // 130 frames lie past the shrinking and inside the clip, when the parts are away from their
    // places.
    Step(130);
    ASSERT_TRUE(shake->isRun);
    Equip({kShake});
    // No frame runs between the new set-up and this check, so the parts have to be back at once
    // and not through an animation.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pose(parts[i]), before[static_cast<std::size_t>(i)]) << "part " << i;
}

// The copy reaches the screen only as its camera's picture: the picture shows the camera's texture, the
// screen's list draws nothing of the copy, and a piece shows in the texture where it lies.
TEST_F(MirrorBox, TheCopyIsDrawnIntoTheCameraTextureTheWindowShows) {
    ASSERT_NE(window->boxCamera, nullptr);
    ASSERT_NE(window->showRawImg, nullptr);
    EXPECT_EQ(window->showRawImg->GetTexture(), window->boxCamera->TargetTexture());
    Hub().PlumoraGenerate.Invoke(Piece(7, 6, {450, 200}), false);
    Step(20);
    auto& canvas = scene->scene().GetSystem<eng::CanvasSystem>();
    eng::DrawList screen;
    canvas.BuildDrawList(screen);
    // This count, taken while the camera draws the copy, is the baseline for the comparison with
    // the camera off.
    const std::size_t shown = screen.commands.size();
    EXPECT_EQ(std::count_if(screen.commands.begin(), screen.commands.end(),
                            [&](const eng::DrawCommand& c) { return c.texture == window->boxCamera->TargetTexture(); }),
              1);
    // With the camera off, the copy would be drawn straight onto the screen.
    window->boxCamera->SetEnabled(false);
    // The list is emptied before it is built again, so that old commands are not counted a second
    // time.
    screen.Clear();
    canvas.BuildDrawList(screen);
    // The margin of 5 makes sure that several parts of the copy turn up on the screen and not just
    // one stray command.
    EXPECT_GT(screen.commands.size(), shown + 5);
    window->boxCamera->SetEnabled(true);
    const std::shared_ptr<eng::Texture> texture = window->boxCamera->TargetTexture();
    const std::int64_t before = window->boxCamera->RenderCount();
    canvas.RenderCameras();
    canvas.RenderCameras();
    // The counter shows that each call really draws, even when nothing has changed, and the next
    // check that no new texture is made for it.
    EXPECT_EQ(window->boxCamera->RenderCount(), before + 2);
    EXPECT_EQ(window->boxCamera->TargetTexture(), texture) << "one texture, drawn again";
    ASSERT_GT(texture->width, 0);
    // The piece's centre, in the texture: the level-6 piece's colour, not the frame's.
    const eng::Rect view = window->boxCamera->ViewRect();
    // From here on, view is the camera's rectangle in world units and hides the fixture's member
    // of that name, so the piece's world position is the one to compare with it.
    const eng::Vec3 at = Shown("7")->GetNode()->GetPosition();
    const int x = static_cast<int>((at.x - view.x) / view.width * static_cast<float>(texture->width));
    // World heights grow upward while the texture's rows are counted from the top, so the row is
    // flipped: the lower edge of the view falls on row height - 1.
    const int y =
        texture->height - 1 - static_cast<int>((at.y - view.y) / view.height * static_cast<float>(texture->height));
    // A pixel takes four bytes, so its offset is (row * width + column) * 4.
    const std::uint8_t* piece = &texture->Pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(texture->width) +
                                                static_cast<std::size_t>(x)) *
                                               4];
    // Row 2, column 2 is close to a corner, away from the piece, and serves as the colour to
    // compare with.
    const std::uint8_t* corner =
        &texture->Pixels()[(static_cast<std::size_t>(2) * static_cast<std::size_t>(texture->width) + 2) * 4];
    // The differences of the first three channels are added up. The threshold of 60 asks for a
    // clear change of colour without fixing either colour.
    EXPECT_GT(std::abs(piece[0] - corner[0]) + std::abs(piece[1] - corner[1]) + std::abs(piece[2] - corner[2]), 60);
}

// The frame takes the opponent's name and background; an opponent without a profile keeps the last ones.
TEST_F(MirrorBox, TheFrameShowsTheOpponentsNameAndBackground) {
    ASSERT_NE(window->showBoxGroup, nullptr);
    Panel_Box* frame = window->showBoxGroup->First();
    ASSERT_NE(frame, nullptr);
    MatchData rival = A->OtherMatchData();
    rival.nickName = "Rival";
    std::map<cfg::SkinType, PlumoraSkinSave> skins;
    // The default background is used because it has a real table entry, so its SkinID can be
    // followed down to the loader.
    std::optional<PlumoraSkinSave> bg = SkinLoader::GetDefaultSkinBySkinType(cfg::SkinType::BG);
    ASSERT_TRUE(bg);
    skins[cfg::SkinType::BG] = *bg;
    rival.skinData = skins;
    A->UseOtherMatchData(std::move(rival));
    // Init is what passes the profile on to name and frame; changing the stored profile alone is
    // not relied on here.
    window->showBoxGroup->Init(&A->OtherSide(), A->OtherMatchData());
    EXPECT_EQ(window->txt_otherPlayerName->GetText(), "Rival");
    EXPECT_TRUE(frame->skinData.contains(cfg::SkinType::BG));
    ASSERT_NE(frame->bg_skinLoader, nullptr);
    EXPECT_EQ(view->bgSkinLoader, frame->bg_skinLoader) << "the view's replays reach the background";
    ASSERT_NE(frame->bg_skinLoader->skinLoader->plumoraSkin, nullptr);
    EXPECT_EQ(frame->bg_skinLoader->skinLoader->plumoraSkin->SkinID, bg->SkinID);

    // An empty profile stands for an opponent whose data is not there. The last name and
    // background stay, so the frame does not go blank.
    A->UseOtherMatchData({});
    window->showBoxGroup->Init(&A->OtherSide(), A->OtherMatchData());
    EXPECT_EQ(window->txt_otherPlayerName->GetText(), "Rival");
    EXPECT_TRUE(frame->skinData.contains(cfg::SkinType::BG));
    // Without a hub there is no opponent to show, and the frame is switched off.
    window->showBoxGroup->Init(nullptr, {});
    EXPECT_FALSE(frame->GetNode()->ActiveSelf());
}

// A pile dropped into the copy settles inside its walls, as in the opponent's own box.
TEST_F(MirrorBox, DroppedPiecesSettleInsideTheCopy) {
    Equip({kHammer, kShake});
    const int levels[] = {1, 2, 3, 1, 4, 2, 5, 1, 3, 2, 6, 1};
    for (int i = 0; i < 12; ++i) {
        // The drops are spread from x = 120 to 780 in steps of 60 and come 15 frames apart, so
        // they fall onto one another and form a pile instead of overlapping at the start.
        Hub().PlumoraGenerate.Invoke(Piece(2 + i, levels[i], {120.f + 60.f * static_cast<float>(i), 1000}), true);
        Step(15);
    }
    // Three seconds are allowed for settling before the positions are read.
    Step(300);
    // The centres are checked, not the edges, so this finds pieces that went through a wall or the
    // floor and not a slight overlap with one.
    for (auto& [id, h] : view->GetPMImgs()) {
        const eng::Vec3 p = h->GetNode()->GetLocalPosition();
        EXPECT_GE(p.x, 0) << id;
        EXPECT_LE(p.x, view->boxSize.x) << id;
        EXPECT_GE(p.y, 0) << id;
        EXPECT_LE(p.y, view->boxSize.y) << id;
    }
    // The pictures are made just when a directory is given; the checks above do not depend on
    // them.
    if (const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR")) {
        // A new player's name dialog would cover the picture.
        if (auto* name = UIManager::Instance()->GetWindow<Panel_EditName>()) name->Hide(false);
        Step(5);
        eng::DrawList list;
        // The cameras draw first, because the screen's list shows their texture; the other way
        // round the picture would hold an older copy.
        scene->scene().GetSystem<eng::CanvasSystem>().RenderCameras();
        scene->scene().GetSystem<eng::CanvasSystem>().BuildDrawList(list);
        auto renderer = eng::Renderer::CreateHeadless(1080, 1920);
        ASSERT_TRUE(renderer);
        renderer->Draw(list);
        EXPECT_TRUE(renderer->SaveScreenshot((std::filesystem::path(outDir) / "duel_mirror.png").string()));
        // The copy alone, as its camera drew it.
        if (window->boxCamera) {
            EXPECT_TRUE(eng::ImageCodec::WritePng(*window->boxCamera->TargetTexture(),
                                                  std::filesystem::path(outDir) / "duel_mirror_copy.png"));
        }
    }
}

// Over the loopback service: B's box reports a drop and its snapshots, and A's copy shows the piece there.
TEST_F(MirrorBox, TheOpponentsDropAndSnapshotsArriveOverTheService) {
    // The provider takes the place of B's real pieces: the box asks it for the current positions
    // whenever it puts a snapshot together.
    struct Provider : IPMSynchrodata {
        std::map<std::string, PMLocal> pieces;
        void SyncPlumoraData(std::map<std::string, PMLocal>& map) override {
            // emplace leaves an entry alone that is already in the map, so the provider adds
            // pieces and overwrites none.
            for (const auto& [k, v] : pieces) map.emplace(k, v);
        }
    } provider;
    ShowBoxModel* sender = B->OwnBox();
    ASSERT_NE(sender, nullptr);
    sender->synchrodata = &provider;
    // The drop is reported before the provider knows the piece, so its first showing on A's side
    // comes from the drop and not from a snapshot.
    sender->PlumoraGenerate(Piece(2, 4, {450, 1000}), true);
    ASSERT_TRUE(StepUntil([&] { return Shown("2") != nullptr; }, 300));
    // The new x is 320 instead of 450, a change that just a snapshot can bring. The id is set as
    // well because SetLocal is given positions and speeds alone.
    provider.pieces["2"].SetLocal(320, 60, 0, 0).id = 2;
    // The tolerance is wider than in the direct tests because physics stays on here and the piece
    // keeps moving between snapshots.
    ASSERT_TRUE(StepUntil([&] { return std::abs(LocalOf("2").x - 320 / view->netScale) < 0.05f; }, 300));
    sender->PlumoraDestroy("2");
    // The piece is taken out of the provider too; otherwise later snapshots would go on reporting
    // a piece that was removed.
    provider.pieces.clear();
    EXPECT_TRUE(StepUntil([&] { return Shown("2") == nullptr; }, 300));
    // The provider lives on this function's stack, so the box has to let go of it before the
    // function returns.
    sender->synchrodata = nullptr;
}

}  // namespace
