/*
 * Checks how a piece's face switches between its resting and its bump expression. A stopwatch
 * drives it: a bump is taken only once the current rest period has run out, and a bump's end
 * starts a new rest. The stopwatch advances only while face updates are enabled, so most tests
 * enable them first, let a counted number of 1/60 s frames pass, and then ask for a bump. The rest
 * covers sizing, fading and the plain face variant.
 */
#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "engine/canvas/AspectRatioFitter.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/TemplateRegistry.h"
#include "play/Skin_PM_Nor.h"
#include "play/Skin_Plumora.h"

namespace playtest {
namespace {

using State = Skin_Plumora::PlumoraState;

class FaceTest : public PlayTest {
protected:
    // A level-1 face with rest and bump periods drawn from [min, max].
    Skin_Plumora* Face(float min, float max) {
        // The face is created under an inactive holder so that it cannot wake yet. The bounds are
        // then in place before Init runs; setting them after waking would leave the first rest
        // period drawn from the template's own bounds.
        eng::Node* holder = eng::Node::Create("holder");
        holder->SetActive(false);
        eng::Node* n = eng::TemplateRegistry::Instance().Instantiate("SkinTemplate/Plumora_1/fruit_01_cherry", holder);
        auto* face = n->GetComponent<Skin_Plumora>();
        face->emojiTime_Min = min;
        face->emojiTime_Max = max;
        holder->SetActive(true);  // wakes: Init
        return face;
    }
    static bool StayShown(Skin_Plumora* f) { return f->Obj_Face_Stay()->node().ActiveSelf(); }
    static bool BumpShown(Skin_Plumora* f) { return f->Obj_Face_Collision()->node().ActiveSelf(); }
};

TEST_F(FaceTest, ANewFaceRestsBeforeItCanShowTheBump) {
    Skin_Plumora* face = Face(1, 5);
    face->EnableFaceUpdate();
    ASSERT_TRUE(face->isInit);
    EXPECT_TRUE(StayShown(face));
    EXPECT_FALSE(BumpShown(face));
    // The length is random, so only its range can be checked. Both ends are allowed.
    const float rest = face->timer_Stopwatch()->time;
    EXPECT_GE(rest, 1);
    EXPECT_LE(rest, 5);
    face->ChangeToOnCollision();
    EXPECT_EQ(face->State(), State::Stay) << "a bump right after set-up changes nothing";
    // About 306 frames, just past the longest rest that can be drawn (5 s), so the bump is due
    // whatever the draw was.
    Frames(static_cast<int>(5.1f * 60));
    face->ChangeToOnCollision();
    EXPECT_EQ(face->State(), State::OnCollision);
    EXPECT_FALSE(StayShown(face));
    EXPECT_TRUE(BumpShown(face));
}

// Equal bounds give exact periods: 2 s of rest, then 2 s of bump, then rest again.
TEST_F(FaceTest, FixedPeriodsLastExactly) {
    Skin_Plumora* face = Face(2, 2);
    face->EnableFaceUpdate();
    // 118 frames are 1.97 s, just short of the 2 s rest, so the bump is refused. Four more make
    // 2.03 s and it is taken.
    Frames(118);
    face->ChangeToOnCollision();
    EXPECT_EQ(face->State(), State::Stay);
    Frames(4);
    face->ChangeToOnCollision();
    ASSERT_EQ(face->State(), State::OnCollision);
    // Nothing is called here: the bump ends by itself when its own 2 s run out.
    int frames = FramesUntil([&] { return face->State() == State::Stay; }, 200);
    EXPECT_NEAR(frames, 120, 2);
    EXPECT_TRUE(StayShown(face));
    face->ChangeToOnCollision();
    EXPECT_EQ(face->State(), State::Stay) << "a new rest period began";
}

// Without face updates the timer stands still: rest never ends, and a bump stays until ChangeToStay.
TEST_F(FaceTest, WithUpdatesOffTheTimerStandsStill) {
    Skin_Plumora* face = Face(1, 1);
    // Twice the 1 s rest, yet none of it counts because updates were never enabled.
    Frames(120);
    face->ChangeToOnCollision();
    EXPECT_EQ(face->State(), State::Stay);

    face->EnableFaceUpdate();
    Frames(70);
    face->ChangeToOnCollision();
    ASSERT_EQ(face->State(), State::OnCollision);
    face->DisableFaceUpdate();
    // Three bump periods long, so a timer that still ran would have ended the bump.
    Frames(180);
    EXPECT_EQ(face->State(), State::OnCollision);
    face->ChangeToStay();
    EXPECT_EQ(face->State(), State::Stay);
    EXPECT_TRUE(StayShown(face));
}

// The scene passes a face's Update by exactly while it has nothing to time: updates off, or its timer ran out.
// Every way its timer starts again wakes it, a restart from outside too.
TEST_F(FaceTest, TheFaceIsPassedByOnlyWhileItsTimerStandsStill) {
    Skin_Plumora* face = Face(1, 1);
    EXPECT_TRUE(face->IsUpdateIdle()) << "updates off";
    face->EnableFaceUpdate();
    EXPECT_FALSE(face->IsUpdateIdle()) << "the first rest runs";
    // Two frames more than the 1 s rest. A rest that has run out does not change the state; it
    // only allows a bump, so there is nothing left to update.
    Frames(62);
    EXPECT_TRUE(face->IsUpdateIdle()) << "the rest ran out";
    face->ChangeToOnCollision();
    ASSERT_EQ(face->State(), State::OnCollision);
    EXPECT_FALSE(face->IsUpdateIdle()) << "a bump";
    EXPECT_NEAR(FramesUntil([&] { return face->State() == State::Stay; }, 100), 60, 2);
    EXPECT_FALSE(face->IsUpdateIdle()) << "the next rest runs";
    Frames(62);
    EXPECT_TRUE(face->IsUpdateIdle());
    // The restart goes straight to the stopwatch and bypasses the face's own methods, so the idle
    // answer must come from the timer itself and not from a flag set by state changes.
    face->timer_Stopwatch()->Restart();
    EXPECT_FALSE(face->IsUpdateIdle()) << "restarted from outside";
    face->DisableFaceUpdate();
    EXPECT_TRUE(face->IsUpdateIdle()) << "updates off again";
    face->EnableFaceUpdate();
    Frames(62);
    face->ChangeToOnCollision();
    EXPECT_EQ(face->State(), State::OnCollision) << "the restarted rest ran out in frames";
}

TEST_F(FaceTest, ChangeToStayWhileRestingKeepsTheRestPeriod) {
    Skin_Plumora* face = Face(2, 2);
    face->EnableFaceUpdate();
    Frames(90);
    face->ChangeToStay();
    face->Init();
    // 130 frames in all, or 2.17 s, are past the 2 s rest. Had ChangeToStay or the second Init
    // restarted it at frame 90, only 0.67 s would have passed and the bump would be refused.
    Frames(40);
    face->ChangeToOnCollision();
    EXPECT_EQ(face->State(), State::OnCollision) << "the rest period was not restarted";
}

// SetSize refits each expression once: the ratio applies, the fitter is off again, a hidden face stays hidden.
TEST_F(FaceTest, SetSizeRefitsOnceAndKeepsHiddenFacesHidden) {
    Skin_Plumora* face = Face(1, 5);
    face->SetSize({3, 2});
    EXPECT_FLOAT_EQ(face->rectTransform()->GetWidth(), 3);
    EXPECT_FLOAT_EQ(face->rectTransform()->GetHeight(), 2);
    // In a 3 x 2 face the expressions come out as 2 x 2: the shorter side limits them. The hidden
    // one must be resized too, or it would show at its old size on the next bump.
    for (eng::RectTransform* part : {face->Obj_Face_Stay(), face->Obj_Face_Collision()}) {
        EXPECT_FLOAT_EQ(part->GetWidth(), 2) << part->GetName();
        EXPECT_FLOAT_EQ(part->GetHeight(), 2) << part->GetName();
        EXPECT_FALSE(part->node().GetComponent<eng::AspectRatioFitter>()->IsEnabled());
    }
    EXPECT_FALSE(BumpShown(face));
    EXPECT_TRUE(StayShown(face));
}

TEST_F(FaceTest, FadeTintsBothFaces) {
    Skin_Plumora* face = Face(1, 5);
    // Only alpha changes; both images are set, so a change of expression keeps the fade.
    face->SetFade(0.25f);
    EXPECT_EQ(face->img_Obj_Face_Stay->GetColor(), (eng::Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(face->img_Obj_Face_Collision->GetColor(), (eng::Color{1, 1, 1, 0.25f}));
}

TEST_F(FaceTest, PlainFaceRestsFromItsCreation) {
    eng::Node* n = eng::Node::Create("plain");
    n->SetActive(false);
    // The two expressions start the wrong way round, rest hidden and bump shown, so the final
    // checks pass only if waking really sets them.
    eng::Node::Create("Obj_Face_Stay", n)->SetActive(false);
    eng::Node::Create("Obj_Face_Collision", n);
    auto* face = n->AddComponent<Skin_PM_Nor>();
    n->SetActive(true);
    EXPECT_TRUE(face->isInit);
    EXPECT_EQ(face->State(), Skin_PM_Nor::PlumoraState::Stay);
    EXPECT_TRUE(n->FindChild("Obj_Face_Stay")->ActiveSelf());
    EXPECT_FALSE(n->FindChild("Obj_Face_Collision")->ActiveSelf());
}

}  // namespace
}  // namespace playtest
