/*
 * Tests the touch reader and the controller that moves the dropper. Pointer events are fed one per
 * frame in screen points; the reader turns them into start, drag, end and click calls, and the
 * controller turns those into limited moves of the dropper and events of its own. A test either
 * listens to the reader alone or adds the controller, and some tests drive the controller directly
 * through its Virtual methods. Positions are set up in box units and converted by Screen, so
 * mixing up the two units shows as a factor of two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/TemplateRegistry.h"
#include "play/BuildParticleManager.h"
#include "play/CloudController.h"
#include "play/G_ScreenDragInput.h"
#include "play/SimpleParticle.h"
#include "player/PlayerSave_SettingManager.h"

namespace {

using eng::Input;
using eng::Vec2;

struct Call {
    std::string what;
    Vec2 pos{};
    // Compares with a tolerance, because the points have been through the box's transform.
    // Comparing whole vectors of calls uses this operator.
    bool operator==(const Call& o) const {
        return what == o.what && std::fabs(pos.x - o.pos.x) < 1e-3f && std::fabs(pos.y - o.pos.y) < 1e-3f;
    }
};
// Lets a failed comparison print the calls readably. It has to stay in the same namespace as Call
// for the test library to find it.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << c.what << "(" << c.pos.x << "," << c.pos.y << ")";
}

// A UI root with its camera and canvas; in it a box scaled 2 (so screen and box units differ), holding the
// drag area (500 x 800 box units) and the dropper with its reader. Limits in box units: drags +-200,
// taps +-180.
class DropperInputTest : public playtest::PlayTest {
protected:
    static constexpr float kDragLimit = 200;
    static constexpr float kClickLimit = 180;
    static constexpr float kCloudY = 300;

    DropperInputTest() {
        // Input is shared by the whole program, so it is cleared here and again in the destructor,
        // to keep a finger left down from reaching another test.
        Input::Reset();
        eng::CanvasSystem::SetScreenSize({1080, 1920});
        eng::Node* root = eng::Node::Create("UI Root");
        camera = eng::Node::Create("UICamera", root);
        eng::Node* canvasNode = eng::Node::Create("Canvas", root);
        canvasNode->AddComponent<eng::Canvas>();
        box = eng::Node::Create("Box", canvasNode);
        box->AddComponent<eng::RectTransform>()->SetSizeDelta({500, 800});
        box->SetLocalScale(2);
        eng::Node* areaNode = eng::Node::Create("DragArea", box);
        area = areaNode->AddComponent<eng::RectTransform>();
        area->SetSizeDelta({500, 800});
        // Gives raycasts something to hit on the area; the raycast test depends on it.
        areaNode->AddComponent<eng::Image>();
        cloud = eng::Node::Create("Cloud", box);
        cloud->AddComponent<eng::RectTransform>()->SetSizeDelta({100, 100});
        cloud->SetLocalPosition({0, kCloudY, 0});
        reader = cloud->AddComponent<G_ScreenDragInput>();
        reader->DragArea = eng::Handle<eng::RectTransform>(area);
        Frames(1);
    }
    ~DropperInputTest() override { Input::Reset(); }

    // The reader alone, its callbacks recorded.
    void ListenToReader() {
        // The camera goes in before the reader is switched on, since a reader without one ignores
        // touches.
        reader->SetData(camera);
        reader->onStartDrag = [this](Vec2 p) { calls.push_back({"start", p}); };
        reader->onEndDrag = [this](Vec2 p) { calls.push_back({"end", p}); };
        reader->onClick = [this](Vec2 p) { calls.push_back({"click", p}); };
        // A drag step is a pair: first is the movement since the last step, second the finger's
        // position, both in screen units.
        reader->onDrag = [this](G_ScreenDragInput::DragStep s) {
            calls.push_back({"drag", s.second});
            deltas.push_back(s.first);
        };
        // Records whether the reader already counts as enabled while the callback runs, as x 1 or
        // 0.
        reader->onEnable = [this] { calls.push_back({"enable", {reader->isEnable() ? 1.0f : 0.0f, 0}}); };
        reader->onDisEnable = [this] { calls.push_back({"disable", {}}); };
        reader->SetEnable();
        // Drops the entry that SetEnable has just recorded, so a test sees only what it causes
        // itself.
        calls.clear();
    }

    // The controller on the dropper, started, its events recorded, the reader on.
    CloudController* AddController(bool withReader = true) {
        controller = cloud->AddComponent<CloudController>();
        if (withReader) controller->g_ScreenDragInput = eng::Handle<G_ScreenDragInput>(reader);
        controller->cloud_Left = eng::Handle<eng::Node>(Marker("cloud_Left", -kDragLimit));
        controller->cloud_Right = eng::Handle<eng::Node>(Marker("cloud_Right", kDragLimit));
        controller->cloud_Left_Click = eng::Handle<eng::Node>(Marker("cloud_Left_Click", -kClickLimit));
        controller->cloud_Right_Click = eng::Handle<eng::Node>(Marker("cloud_Right_Click", kClickLimit));
        subs.push_back(controller->onStartDrag.Subscribe([this] { events.push_back("start"); }));
        subs.push_back(controller->onDrag.Subscribe([this] { events.push_back("drag"); }));
        subs.push_back(controller->onEndDrag.Subscribe([this] { events.push_back("end"); }));
        subs.push_back(controller->onClick.Subscribe([this] { events.push_back("click"); }));
        Frames(1);
        controller->SetEnable();
        return controller;
    }

    // Markers are siblings of the dropper, so their x can be compared directly with its local x.
    eng::Node* Marker(const char* name, float x) {
        eng::Node* n = eng::Node::Create(name, box);
        n->SetLocalPosition({x, kCloudY, 0});
        return n;
    }

    // Screen point of a point in the box.
    Vec2 Screen(float x, float y = 0) const { return box->TransformPoint({x, y, 0}).xy(); }
    float CloudX() const { return cloud->GetLocalPosition().x; }

    // Each event gets a frame of its own, so a press, a move and a release are never handled
    // together.
    static void Down(int finger, Vec2 p, int taps = 1) {
        Input::FeedPointerDown(finger, p, taps);
        Frames(1);
    }
    static void Move(int finger, Vec2 p) {
        Input::FeedPointerMove(finger, p);
        Frames(1);
    }
    static void Up(int finger, Vec2 p) {
        Input::FeedPointerUp(finger, p);
        Frames(1);
    }

    int ActiveEffectsUnderBox() const {
        int n = 0;
        // Adds 1 for each effect that is active; an effect lying inactive in its pool adds
        // nothing.
        for (SimpleParticle* p : box->GetComponentsInChildren<SimpleParticle>()) n += p->GetNode()->ActiveInHierarchy();
        return n;
    }

    eng::Node* camera = nullptr;
    eng::Node* box = nullptr;
    eng::Node* cloud = nullptr;
    eng::RectTransform* area = nullptr;
    G_ScreenDragInput* reader = nullptr;
    CloudController* controller = nullptr;
    std::vector<Call> calls;
    std::vector<Vec2> deltas;
    std::vector<std::string> events;
    std::vector<eng::Subscription> subs;
};

using Calls = std::vector<Call>;
using Events = std::vector<std::string>;

// The limit is exclusive and applies to each axis on its own: (4, -4) is about 5.7 long and still
// a tap. The moves are in screen units; 5 of them are only 2.5 box units and must already count as
// a drag.
TEST_F(DropperInputTest, AMoveOfMoreThanFourUnitsOnEitherAxisIsADragElseATap) {
    struct Case {
        const char* name;
        Vec2 move;
        bool drag;
    } cases[] = {
        {"3 in x", {3, 0}, false}, {"3 in x and y", {-3, 3}, false}, {"exactly 4", {4, -4}, false},
        {"5 in x", {5, 0}, true},  {"5 in y", {0, -5}, true},        {"far", {120, 40}, true},
    };
    ListenToReader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        deltas.clear();
        Vec2 a = Screen(0, 0), b = a + c.move;
        Down(0, a);
        EXPECT_TRUE(reader->isTouch());
        Move(0, b);
        EXPECT_EQ(reader->isDraging(), c.drag);
        Up(0, b);
        // The start call comes with the press, before it is known whether a drag or a tap follows.
        // A drag then ends with an end call and no click.
        Calls expected = c.drag ? Calls{{"start", a}, {"drag", b}, {"end", b}} : Calls{{"start", a}, {"click", b}};
        EXPECT_EQ(calls, expected);
        if (c.drag) {
            // The single step carries the whole way from the press, including the part within the
            // limit; the release adds no further step.
            ASSERT_EQ(deltas.size(), 1u);
            EXPECT_NEAR(deltas[0].x, c.move.x, 1e-3f);
            EXPECT_NEAR(deltas[0].y, c.move.y, 1e-3f);
        }
        EXPECT_FALSE(reader->isTouch());
        EXPECT_FALSE(reader->isDraging());
        EXPECT_EQ(reader->lastFingerID, -1);
    }
}

// The second press is followed at once, and the first finger gets no end call for it. Its later
// release is ignored because lastFingerID has moved on to 1.
TEST_F(DropperInputTest, ASecondFingerTakesOverAndStartsANewPress) {
    ListenToReader();
    Vec2 a = Screen(-100), a2 = Screen(-80), b = Screen(100);
    Down(0, a);
    Move(0, a2);
    Down(1, b);
    EXPECT_EQ(reader->lastFingerID, 1);
    EXPECT_EQ(reader->startPos, b);
    Up(0, a2);  // no longer followed
    EXPECT_EQ(calls, (Calls{{"start", a}, {"drag", a2}, {"start", b}}));
    // The drag of the first finger is still under way, so the second finger's release ends it.
    Up(1, b);
    EXPECT_EQ(calls.back(), (Call{"end", b}));
    EXPECT_EQ(reader->lastFingerID, -1);
}

// A press with tap count 2 changes the followed finger but keeps startPos and isStartPosInRect and
// sends no start call. In the last case the press is 120 screen units from the kept start, so a
// move of one unit is already far beyond the limit of 4.
TEST_F(DropperInputTest, AQuickSecondTapKeepsTheFirstTouchsStartAndInsideTest) {
    Vec2 inside = Screen(0), outside = Screen(0, 450), farInside = Screen(60);
    struct Case {
        const char* name;
        Vec2 first;      // tapped with tap count 1
        Vec2 second;     // put down with tap count 2 ...
        Vec2 secondEnd;  // ... moved here and lifted
        Calls fromSecond;
    } cases[] = {
        {"after a tap inside, a second tap outside counts as inside", inside, outside, outside, {{"click", outside}}},
        {"after a touch outside, a second tap inside is ignored", outside, inside, inside, {}},
        {"the start stays the first tap's: a 1-unit move far from it is a drag",
         inside,
         farInside,
         farInside + Vec2{1, 0},
         {{"drag", farInside + Vec2{1, 0}}, {"end", farInside + Vec2{1, 0}}}},
    };
    ListenToReader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Down(0, c.first);
        Up(0, c.first);
        calls.clear();
        // Taken after the first tap and before the second press, to show that the press leaves
        // both values alone.
        Vec2 start = reader->startPos;
        bool inRect = reader->isStartPosInRect;
        // A different finger, so that lastFingerID shows the press was taken up although the start
        // did not change.
        Down(1, c.second, 2);
        EXPECT_EQ(reader->lastFingerID, 1);
        EXPECT_EQ(reader->startPos, start);
        EXPECT_EQ(reader->isStartPosInRect, inRect);
        if (!(c.secondEnd == c.second)) Move(1, c.secondEnd);
        Up(1, c.secondEnd);
        EXPECT_EQ(calls, c.fromSecond);
    }
}

TEST_F(DropperInputTest, SetDisableDuringADragCancelsItSilently) {
    ListenToReader();
    Vec2 a = Screen(0), b = Screen(30);
    Down(0, a);
    Move(0, b);
    // Clears the press, the drag and the followed finger without an end call, so a listener learns
    // of it only through onDisEnable.
    reader->SetDisable();
    EXPECT_FALSE(reader->isEnable());
    EXPECT_FALSE(reader->isTouch());
    EXPECT_FALSE(reader->isDraging());
    EXPECT_EQ(reader->lastFingerID, -1);
    Move(0, Screen(60));
    Up(0, Screen(60));
    EXPECT_EQ(calls, (Calls{{"start", a}, {"drag", b}, {"disable", {}}}));
    // onEnable comes before the switch is on.
    reader->SetEnable();
    EXPECT_EQ(calls.back(), (Call{"enable", {0, 0}}));
    EXPECT_TRUE(reader->isEnable());
}

TEST_F(DropperInputTest, ATouchThatStartsOutsideIsIgnoredUntilItEnds) {
    ListenToReader();
    // The area is 500 wide, so its edge is at 250 box units and 300 lies outside.
    Vec2 outside = Screen(300, 0);  // right of the area
    Down(0, outside);
    // Back by 200 screen units, which is x 200 in the box and inside the area. The touch stays
    // ignored because only the point of the press is tested.
    Move(0, outside + Vec2{-200, 0});
    Up(0, outside + Vec2{-200, 0});
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(reader->isTouch());
    EXPECT_EQ(reader->lastFingerID, 0);  // its end does not reset the followed finger
    Down(0, Screen(0));
    Up(0, Screen(0));
    EXPECT_EQ(calls, (Calls{{"start", Screen(0)}, {"click", Screen(0)}}));
}

TEST_F(DropperInputTest, WithRaycastTheDragAreaMustBeTheFirstObjectHit) {
    eng::Node* cover = eng::Node::Create("Cover", box);  // drawn after the area, so in front of it
    auto* coverRect = cover->AddComponent<eng::RectTransform>();
    coverRect->SetSizeDelta({100, 100});
    // The cover spans x -200 to -100 and y -350 to -250, well inside the area, so a test of the
    // rectangle alone would accept a touch there.
    cover->SetLocalPosition({-150, -300, 0});
    cover->AddComponent<eng::Image>();
    reader->isRaycast = true;
    ListenToReader();
    Down(0, Screen(-150, -300));
    Up(0, Screen(-150, -300));
    EXPECT_TRUE(calls.empty());
    Down(0, Screen(0, 0));
    Up(0, Screen(0, 0));
    EXPECT_EQ(calls, (Calls{{"start", Screen(0, 0)}, {"click", Screen(0, 0)}}));
}

// Each case takes away just one of the three conditions, so none of them can hide behind another.
TEST_F(DropperInputTest, TheReaderDoesNothingWithoutCameraOrAreaOrWhenOff) {
    struct Case {
        const char* name;
        bool camera, area, on;
    } cases[] = {{"no camera", false, true, true}, {"no area", true, false, true}, {"switched off", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListenToReader();
        if (!c.camera) reader->SetData(nullptr);
        if (!c.area) reader->DragArea.Reset();
        if (!c.on) reader->SetDisable();
        // Switching the reader off records a disable call, which must not count as a reaction to
        // the touch.
        calls.clear();
        Down(0, Screen(0));
        Move(0, Screen(50));
        Up(0, Screen(50));
        EXPECT_TRUE(calls.empty());
        // ListenToReader brings back the camera and the switch for the next case but not the area.
        reader->DragArea = eng::Handle<eng::RectTransform>(area);
    }
}

// The finger's movement is halved into box units and added to the dropper's position, which is
// then held within 200 on either side. Each step is measured from the previous finger position, so
// after overshooting to 1000 a move back to 950 gives 150 at once.
TEST_F(DropperInputTest, DragStepsMoveTheDropperByTheFingerInTheBoxWithinTheDragLimits) {
    AddController();
    Down(0, Screen(0));
    Move(0, Screen(50));  // 100 screen units = 50 box units
    EXPECT_NEAR(CloudX(), 50, 1e-3f);
    Move(0, Screen(1000));
    EXPECT_NEAR(CloudX(), kDragLimit, 1e-3f);
    Move(0, Screen(950));  // back by 50 from where the finger was, not from the limit
    EXPECT_NEAR(CloudX(), kDragLimit - 50, 1e-3f);
    Move(0, Screen(-5000));
    EXPECT_NEAR(CloudX(), -kDragLimit, 1e-3f);
    EXPECT_NEAR(cloud->GetLocalPosition().y, kCloudY, 1e-3f);
    Up(0, Screen(-5000));
    // Steps stopped by a limit still send a drag event: four moves, four drags.
    EXPECT_EQ(events, (Events{"start", "drag", "drag", "drag", "drag", "end"}));
    Frames(30);
    EXPECT_NEAR(CloudX(), -kDragLimit, 1e-3f);  // no gliding with the setting off
}

TEST_F(DropperInputTest, ATapNearTheWallSlidesToTheTapLimitInATenthOfASecondThenClicks) {
    AddController();
    // Inside the area, whose edge is at -250, but past the tap limit of -180. The effect appears
    // at the tap itself while the dropper stops at the limit.
    Vec2 tap = Screen(-240, 100);
    Down(0, tap);
    Up(0, tap);  // the slide starts in this frame
    EXPECT_EQ(events, (Events{"start"}));
    // The tap effect shows at the tapped point under the dropper's parent.
    ASSERT_EQ(ActiveEffectsUnderBox(), 1);
    SimpleParticle* effect = nullptr;
    for (SimpleParticle* p : box->GetComponentsInChildren<SimpleParticle>()) effect = p;
    EXPECT_NEAR(effect->node().GetLocalPosition().x, -240, 1e-3f);
    EXPECT_NEAR(effect->node().GetLocalPosition().y, 100, 1e-3f);

    float lastX = CloudX();
    int frames = FramesUntil([&] {
        if (!events.empty() && events.back() == "click") return true;
        // The slide may only go left and may not pass the limit; the click comes when it has
        // arrived, not when the finger lifts.
        EXPECT_LE(CloudX(), lastX);
        EXPECT_GT(CloudX(), -kClickLimit - 1e-3f);
        lastX = CloudX();
        return false;
    });
    EXPECT_NEAR(frames * eng::testing::kFrameTime, CloudController::kClickMoveTime, 1.5f * eng::testing::kFrameTime);
    EXPECT_NEAR(CloudX(), -kClickLimit, 1e-3f);
    EXPECT_EQ(events, (Events{"start", "click"}));

    // Back in its pool 700 ms after the tap.
    Frames(static_cast<int>(std::lround(0.5f / eng::testing::kFrameTime)));
    EXPECT_EQ(ActiveEffectsUnderBox(), 1);
    Frames(static_cast<int>(std::lround(0.15f / eng::testing::kFrameTime)));
    EXPECT_EQ(ActiveEffectsUnderBox(), 0);
}

// The first slide is cut off after three frames, somewhere between 0 and 150. Its click must never
// arrive, so the one recorded click belongs to the second tap.
TEST_F(DropperInputTest, ASecondTapStopsTheFirstSlideWhereItIsAndOnlyItClicks) {
    AddController();
    controller->VirtualClick(Screen(150));
    Frames(3);
    float mid = CloudX();
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 150);
    controller->VirtualClick(Screen(-100));
    Frames(1);
    EXPECT_LT(CloudX(), mid);  // from where it was, towards the new spot
    Frames(20);
    EXPECT_EQ(events, (Events{"click"}));
    EXPECT_NEAR(CloudX(), -100, 1e-3f);
}

TEST_F(DropperInputTest, FollowModeGlidesAFifthOfTheGapPerFrameAndSnapsUnderOneUnit) {
    // Switched on before the controller is added and started.
    PlayerSave_SettingManager::Instance()->isClouldFollowHand(true);
    // The z of 5 shows that the final snap also sets z back to 0.
    cloud->SetLocalPosition({0, kCloudY, 5});
    AddController();
    controller->VirtualBeginDrag(Screen(350));
    EXPECT_NEAR(controller->dragFollowMovePos, 350, 1e-3f);  // the raw finger until the first step
    // Ten screen units are five box units, which would take the target from 350 to 355; it is now
    // held at the drag limit of 200.
    controller->VirtualDrag({{10, 0}, Screen(355)});
    EXPECT_NEAR(controller->dragFollowMovePos, kDragLimit, 1e-3f);
    EXPECT_NEAR(CloudX(), 0, 1e-3f);  // drag steps only move the target

    float gap = kDragLimit - CloudX();
    bool snapped = false;
    // The gap shrinks from 200 to 160, 128 and so on. It is about 1.18 after 23 frames, and the
    // next step would leave 0.94, so the snap comes in the 24th; 60 is only an upper bound.
    for (int i = 0; i < 60 && !snapped; ++i) {
        Frames(1);
        float now = kDragLimit - CloudX();
        if (now == 0) {
            snapped = true;
            // At this point gap still holds the previous frame's value, so this checks that the
            // ordinary step would have ended under one unit.
            EXPECT_LT(gap * 0.8f, 1.0f) << "snapped only once under one unit";
        } else {
            EXPECT_NEAR(now, gap * 0.8f, 1e-3f);
            EXPECT_GE(now, 1.0f);
        }
        gap = now;
    }
    EXPECT_TRUE(snapped);
    EXPECT_EQ(cloud->GetLocalPosition().z, 0);
    EXPECT_NEAR(cloud->GetLocalPosition().y, kCloudY, 1e-3f);
    EXPECT_EQ(events, (Events{"start", "drag"}));
}

TEST_F(DropperInputTest, CodeDrivenMovesWorkWithTheReaderOff) {
    AddController();
    // Switches the reader off through the controller. The Virtual methods do not go through the
    // reader and keep working.
    controller->SetDisable();
    EXPECT_FALSE(reader->isEnable());
    controller->VirtualBeginDrag(Screen(0));
    // The step is 60 screen units, so the dropper moves by 30.
    controller->VirtualDrag({{60, 0}, Screen(30)});
    EXPECT_NEAR(CloudX(), 30, 1e-3f);
    controller->VirtualEndDrag(Screen(30));
    controller->VirtualClick(Screen(-90));
    Frames(12);
    EXPECT_NEAR(CloudX(), -90, 1e-3f);
    EXPECT_EQ(events, (Events{"start", "drag", "end", "click"}));
    // The finger does nothing meanwhile.
    Down(0, Screen(0));
    Move(0, Screen(100));
    Up(0, Screen(100));
    EXPECT_EQ(events.size(), 4u);
}

// Follow mode is on and the dropper starts off centre, so a glide towards an unset target would
// show as a change from 40.
TEST_F(DropperInputTest, WithoutItsReaderTheControllerLogsAndStaysInert) {
    PlayerSave_SettingManager::Instance()->isClouldFollowHand(true);
    cloud->SetLocalPosition({40, kCloudY, 0});
    AddController(false);
    EXPECT_EQ(CountLogged("没有找到g_ScreenDragInput！"), 1);
    Frames(10);
    EXPECT_NEAR(CloudX(), 40, 1e-3f);
}

TEST_F(DropperInputTest, WithoutTheTapEffectTemplateATapLogsOnceAndStillSlidesAndClicks) {
    // Removed before the controller is added, so no tap can find the template.
    eng::TemplateRegistry::Instance().Unregister(BuildParticleManager::kClickGamePath);
    AddController();
    controller->VirtualClick(Screen(50));
    // Stops the slide to 50 before a frame has run, so there is one click, at 60. The second tap
    // also misses the template but adds no second log line.
    controller->VirtualClick(Screen(60));
    Frames(12);
    EXPECT_EQ(CountLogged("BuildParticleManager: no effect template"), 1);
    EXPECT_EQ(ActiveEffectsUnderBox(), 0);
    EXPECT_EQ(events, (Events{"click"}));
    EXPECT_NEAR(CloudX(), 60, 1e-3f);
}

}  // namespace
