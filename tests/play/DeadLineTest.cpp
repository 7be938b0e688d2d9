/*
 * Holds a piece at chosen heights under the lose line and checks when the loss event fires and how
 * the warning line blinks. The fixture builds a scaled scene, and SetTop places the piece by the
 * height of its top. The timeline test drives one shared line through a table of scripts,
 * recording loss times and the line's alpha frame by frame, and judges those records after each
 * script. Because the line is shared, its timers have to be cleared and it has to be armed again
 * before each script.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/testing/Headless.h"
#include "play/Img_loseCtr.h"

namespace {

// Step by which the test clock advances per frame; expected times are therefore compared with a
// tolerance of a few frames.
constexpr float kDt = eng::testing::kFrameTime;
constexpr float kShowY = 1150;
constexpr float kDeadY = 1250;
constexpr float kBelow = 1000;    // under both heights
constexpr float kWarning = 1200;  // between them
constexpr float kAbove = 1300;    // over the dead height
constexpr float kPieceHeight = 100;

class DeadLineTest : public playtest::PlayTest {
protected:
    DeadLineTest() {
        eng::CanvasSystem::SetScreenSize({1080, 1920});
        eng::Node* canvas = eng::Node::Create("UIRoot");
        canvas->AddComponent<eng::Canvas>();
        // Scaled, so that the heights are compared in world space, not in the box's.
        box = eng::Node::Create("Box", canvas);
        box->AddComponent<eng::RectTransform>()->SetSizeDelta({900, 1400});
        box->SetLocalScale(0.5f);
        eng::Node* lineNode = eng::Node::Create("Img_lose", box);
        lineNode->AddComponent<eng::RectTransform>();
        line = lineNode->AddComponent<Img_loseCtr>();
        eng::Node* show = eng::Node::Create("obj_Show", lineNode);
        show->SetLocalPosition({0, kShowY, 0});
        eng::Node* dead = eng::Node::Create("obj_Dead", lineNode);
        dead->SetLocalPosition({0, kDeadY, 0});
        line->obj_Show(show);
        line->obj_Dead(dead);
        eng::Node* group = eng::Node::Create("obj_Line", lineNode);
        group->AddComponent<eng::RectTransform>();
        line->obj_Line = eng::Handle<eng::CanvasGroup>(group->AddComponent<eng::CanvasGroup>());
        eng::Node* pmNode = eng::Node::Create("pm", box);
        piece = pmNode->AddComponent<eng::RectTransform>();
        piece->SetSizeDelta({kPieceHeight, kPieceHeight});
        // Stamps a loss with the test's own clock. The timeline loop advances that clock before it
        // runs the frame, so a loss in the very first frame would be stamped kDt, not 0.
        sub = line->onDead.Subscribe([this] { deaths.push_back(now); });
        Frames(1);
    }

    // Puts the watched piece's top at `top` (box units).
    void SetTop(float top) {
        eng::Vec3 p = piece->node().GetLocalPosition();
        // The piece is placed by its centre, so a top at 1300 puts it at y 1250. Its x is kept.
        piece->node().SetLocalPosition({p.x, top - kPieceHeight / 2, 0});
    }

    Img_loseCtr* line = nullptr;
    eng::Node* box = nullptr;
    eng::RectTransform* piece = nullptr;
    eng::Subscription sub;
    std::vector<float> deaths;
    float now = 0;
};

// With the box scaled by 0.5, the top centre (40, 1300) lies 20 right of and 650 above the box's
// origin in world space. The x offset would expose a result that takes only the height through the
// parent.
TEST_F(DeadLineTest, TopCentreIsTheLocalTopThroughTheParent) {
    piece->node().SetLocalPosition({40, kAbove - kPieceHeight / 2, 0});
    eng::Vec3 expected = box->TransformPoint({40, kAbove, 0});
    eng::Vec3 got = Img_loseCtr::GetPMWorldPosY(piece);
    EXPECT_NEAR(got.x, expected.x, 1e-3f);
    EXPECT_NEAR(got.y, expected.y, 1e-3f);
    EXPECT_NEAR(line->GetDiePosY(), box->TransformPoint({0, kDeadY, 0}).y, 1e-3f);
}

// A script is a list of stretches: an optional action at its start, then its seconds with the piece's top
// at one height, fed every frame as the window does.
struct Stretch {
    float seconds;
    float top;
    // Runs once before the stretch's first frame, so that frame already feels its effect.
    std::function<void(Img_loseCtr&)> action = nullptr;
};

// Enable alone keeps the dead timer, which the resuming and re-arming cases rely on.
void Rearm(Img_loseCtr& l) { l.Enable(); }
void Pause(Img_loseCtr& l) { l.Disable(); }
void Gadget(Img_loseCtr& l) { l.DoSimpleInvincible(); }
void Revive(Img_loseCtr& l) {
    l.Enable();
    l.ResetForRevive();
}

// Expected times add up from one second over a height and four seconds of grace; a revive at 1.2 s
// is thus lost at 1.2 + 4 + 1 = 6.2. Where the grace keeps the dead timer, 0.8 s are already
// counted, the grace ends at 4.8 and the missing 0.2 s give 5.0. The warning count does restart
// after the drop, so the piece that rises again at 2.8 s blinks from 3.8.
TEST_F(DeadLineTest, Timelines) {
    // Rows are filled by position, so one that sets armedAtEnd must also spell out the blink
    // fields before it, with -1 and false as their neutral values.
    struct Case {
        const char* name;
        std::vector<Stretch> script;
        std::vector<float> deathsAt;  // onDead times
        float blinkFrom = -1;         // the line first shows; -1: never
        bool periodic = false;        // the blink's period is about 2 pi / 6 s
        float stillFrom = -1;         // the line's alpha no longer changes from here on
        bool armedAtEnd = true;
    } cases[] = {
        {"above the warning height: a second of nothing, then a blink", {{4, kWarning}}, {}, 1.0f, true},
        {"above the dead height: lost after more than a second, once, then off",
         {{3, kAbove}},
         {1.0f},
         -1,
         false,
         -1,
         false},
        {"0.6 s above, back down, up again: the dead timer starts again",
         {{0.6f, kAbove}, {0.5f, kBelow}, {2, kAbove}},
         {2.1f},
         -1,
         false,
         -1,
         false},
        {"falling back in mid-blink: the blink fades out within two cycles, then stops",
         {{2, kWarning}, {3, kBelow}},
         {},
         1.0f,
         false,
         2 + 2 * 6.2831855f / 6 + 0.1f},
        {"a gadget at 0.8 s counted: 4 s of grace, then lost 0.2 s later",
         {{0.8f, kAbove}, {6, kAbove, Gadget}},
         {5.0f},
         1.0f,
         false,
         -1,
         false},
        {"the grace neither grows nor resets the dead timer",
         {{0.8f, kAbove}, {2, kBelow, Gadget}, {4, kAbove}},
         {5.0f},
         3.8f,
         false,
         -1,
         false},
        {"pausing and resuming keeps the dead timer",
         {{0.7f, kAbove}, {1, kAbove, Pause}, {1, kAbove, Rearm}},
         {2.0f},
         -1,
         false,
         -1,
         false},
        {"re-armed above the dead height after a loss: lost on the first watched frame",
         {{1.2f, kAbove}, {1, kAbove, Rearm}},
         {1.0f, 1.2f + kDt},
         -1,
         false,
         -1,
         false},
        {"a revive: 4 s of grace and then the full second",
         {{1.2f, kAbove}, {6, kAbove, Revive}},
         {1.0f, 6.2f},
         2.2f,
         false,
         -1,
         false},
        {"disarmed: nothing at all", {{3, kAbove, Pause}}, {}, -1, false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Enable does not clear the dead timer, so the timers are zeroed by hand; otherwise
        // seconds counted in one case would bring the next case's loss forward.
        line->timer = line->timer_Show = line->timer_Dead = line->invincible_timer = 0;
        line->Enable();
        deaths.clear();
        now = 0;
        std::vector<std::pair<float, float>> alpha;  // (time, alpha)
        for (const Stretch& s : c.script) {
            if (s.action) s.action(*line);
            // Rounded, because a quotient just under a whole number would lose a frame if it were
            // cut off.
            int frames = static_cast<int>(std::lround(s.seconds / kDt));
            for (int i = 0; i < frames; ++i) {
                SetTop(s.top);
                line->SetHeightestPM(piece);
                now += kDt;
                Frames(1);
                alpha.emplace_back(now, line->obj_Line->alpha);
            }
        }
        const float tolerance = 2.5f * kDt;
        // Asserted before the loop, which indexes deathsAt by the recorded losses. A mismatch
        // leaves the whole test, so the remaining cases do not run.
        ASSERT_EQ(deaths.size(), c.deathsAt.size());
        for (std::size_t i = 0; i < deaths.size(); ++i)
            EXPECT_NEAR(deaths[i], c.deathsAt[i], tolerance) << "death " << i;

        float firstShown = -1;
        for (auto [t, a] : alpha)
            if (a > 0.001f) {
                firstShown = t;
                break;
            }
        if (c.blinkFrom < 0)
            EXPECT_EQ(firstShown, -1);
        else
            EXPECT_NEAR(firstShown, c.blinkFrom, 3 * kDt);

        if (c.periodic) {
            // Frames where the alpha peaks (the phase passes pi).
            std::vector<float> peaks;
            // A peak is strictly above the frame before it but may equal the one after, so two
            // equal frames at the top count once. The first and last samples lack a neighbour and
            // are skipped.
            for (std::size_t i = 1; i + 1 < alpha.size(); ++i)
                if (alpha[i].second > alpha[i - 1].second && alpha[i].second >= alpha[i + 1].second &&
                    alpha[i].second > 0.9f)
                    peaks.push_back(alpha[i].first);
            // An average interval needs two peaks; a single one would divide by zero.
            ASSERT_GE(peaks.size(), 2u);
            float period = (peaks.back() - peaks.front()) / static_cast<float>(peaks.size() - 1);
            EXPECT_NEAR(period, 2 * 3.14159265f / 6, 2 * kDt);
        }
        if (c.stillFrom >= 0) {
            float last = -1, changedAfterDrop = 0;
            bool still = true;
            for (auto [t, a] : alpha) {
                // The 2 is the length of the first stretch in the one case that sets stillFrom,
                // where the piece drops. Changes are summed from there to 2 + 2.09 + 0.1 = 4.19 s;
                // from then until the script ends at 5 s, each alpha must equal the previous one
                // exactly.
                if (t > 2 && t < c.stillFrom && last >= 0) changedAfterDrop += std::fabs(a - last);
                if (t >= c.stillFrom && last >= 0 && a != last) still = false;
                last = a;
            }
            EXPECT_GT(changedAfterDrop, 0.5f) << "the blink goes on after the drop";
            EXPECT_TRUE(still);
            EXPECT_LT(last, 0.05f);
            EXPECT_EQ(line->timer_Show, 0);
        }
        EXPECT_EQ(line->isEnable(), c.armedAtEnd);
        // The line's node is active only while the line is armed, so a loss and Disable both hide
        // it.
        EXPECT_EQ(line->obj_Line->node().ActiveSelf(), c.armedAtEnd);
    }
}

TEST_F(DeadLineTest, WithoutAWatchedPieceNothingCounts) {
    line->Enable();
    SetTop(kAbove);
    line->SetHeightestPM(piece);
    // No frame runs between the two calls, so the piece over the dead height is never watched
    // during a frame.
    line->SetHeightestPM(nullptr);
    Frames(120);
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(line->timer_Dead, 0);
    EXPECT_EQ(line->fsm.nowState, Img_loseCtrState::Stay);
}

}  // namespace
