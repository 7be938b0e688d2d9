/*
 * Feeds chains to a piece's combo record and checks what listeners are told against the record's
 * own state. In most of the tests a chain length is handed straight to Combo_ResetAndTrigger,
 * frames are run, and subscribed callbacks log into vectors that the checks read. The last two
 * tests start a level and listen to the piece class's shared events instead, so a chain has to be
 * carried on, end or get lost through merging and killing. The order matters: subscribe first,
 * trigger next, then let time pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"
#include "level/Combo_PM_Level.h"
#include "level/Plumora_Level.h"

namespace {

using leveltest::LevelBoxTest;

struct Succ {
    int combo, level;
};

// The callbacks capture the fixture, so two records made in one test log into the same vectors.
// The elapsed time grows in Run alone; frames run another way are not counted in it.
class LevelComboTest : public LevelBoxTest {
protected:
    // A piece at rest on the bottom whose record uses `resetTime` seconds and threshold `threshold`.
    Combo_PM_Level* Record(float resetTime, int threshold, float x = 0) {
        Plumora_Level* pm = LevelSpawn(3, OnBottom(3, x));
        Combo_PM_Level* record = pm->combo_PM_Level.Get();
        EXPECT_NE(record, nullptr);
        record->InitSet(resetTime, threshold);
        subscriptions.push_back(record->onComboSucc.Subscribe([this](int c, int l, eng::Vec3) {
            succ.push_back({c, l});
        }));
        subscriptions.push_back(record->onComboEnd.Subscribe([this, record](int c, int) {
            ends.push_back(c);
            endAt.push_back(elapsed);
            // Reads the record inside the callback, which shows whether the chain length is still
            // there when listeners hear of the end.
            comboAtEnd.push_back(record->combo);
        }));
        return record;
    }
    void Run(float seconds) {
        // Adding a half before the cast rounds to the nearest whole frame, so a float error cannot
        // drop one: 113.999 becomes 114.
        const int n = static_cast<int>(seconds / eng::testing::kFrameTime + 0.5f);
        for (int i = 0; i < n; ++i) {
            Frames(1);
            elapsed += eng::testing::kFrameTime;
        }
    }
    // -1 stands for a missing canvas group, so it cannot pass for a hidden tip at 0.
    static float Alpha(Combo_PM_Level* r) { return r->canvasGroup ? r->canvasGroup->alpha : -1; }
    static std::string Playing(Combo_PM_Level* r) {
        auto entry = r->combo_OstrelGraphic ? r->combo_OstrelGraphic->GetCurrent(1) : nullptr;
        return entry ? entry->animation : "";
    }

    std::vector<Succ> succ;
    std::vector<int> ends;
    std::vector<float> endAt;
    std::vector<int> comboAtEnd;
    float elapsed = 0;
};

TEST_F(LevelComboTest, AChainBelowTheThresholdCountsSilentlyAndIsClearedAfterTheResetTime) {
    Combo_PM_Level* record = Record(2, 3);
    record->Combo_ResetAndTrigger(2, 0, {0, 0, 0});
    EXPECT_EQ(record->combo, 2);
    EXPECT_FALSE(record->IsShown());
    EXPECT_EQ(Alpha(record), 0);
    Run(2.2f);
    EXPECT_EQ(record->combo, 0);
    EXPECT_TRUE(succ.empty());
    EXPECT_TRUE(ends.empty()) << "a chain that never showed never ends";
}

TEST_F(LevelComboTest, AShownChainEndsAfterTheResetTimeSeeingItsComboAndItsTipFadesOverTheLastQuarter) {
    Combo_PM_Level* record = Record(2, 3);
    record->Combo_ResetAndTrigger(3, 0, {0.5f, 1, 0});
    ASSERT_EQ(succ.size(), 1u);
    EXPECT_EQ(succ[0].combo, 3);
    EXPECT_EQ(Alpha(record), 1);
    EXPECT_EQ(Playing(record), "combo 3");
    EXPECT_EQ(record->txt_Combo->GetText(), "x3");
    // 1.9 s and then 0.3 s more bracket the 2 s reset time, so an end that comes early fails as
    // surely as one that comes late.
    Run(1.9f);
    EXPECT_TRUE(ends.empty());
    Run(0.3f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], 3);
    EXPECT_EQ(comboAtEnd[0], 3) << "the same-frame clear must not reset the chain before its end";
    EXPECT_NEAR(endAt[0], 2.0f, 0.05f);
    EXPECT_EQ(record->combo, 0);
    // The tip stays 3 s and fades over its last 0.75 s.
    Run(0.4f);
    // 2.6 s have passed since the trigger, inside the fade that runs from 2.25 s to 3 s; the next
    // step goes to 3.1 s, past its end.
    EXPECT_GT(Alpha(record), 0);
    EXPECT_LT(Alpha(record), 1);
    Run(0.5f);
    EXPECT_EQ(Alpha(record), 0);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(LevelComboTest, LongChainsPlayTheLongestAnimationAndReportTheirRealLength) {
    const struct {
        int combo;
        const char* animation;
    } cases[] = {{2, "combo 2"}, {4, "combo 4"}, {5, "combo 5"}, {7, "combo 5"}, {12, "combo 5"}};
    Combo_PM_Level* record = Record(2, 2);
    for (const auto& c : cases) {
        // No frame runs between the cases, so the reset time does not expire, and the log must be
        // emptied by hand to count this trigger's event alone.
        succ.clear();
        record->Combo_ResetAndTrigger(c.combo, 0, {0, 0, 0});
        EXPECT_EQ(Playing(record), c.animation) << c.combo;
        ASSERT_EQ(succ.size(), 1u);
        EXPECT_EQ(succ[0].combo, c.combo);
    }
}

TEST_F(LevelComboTest, AHiddenTipOrAMissingAnimationStillRaisesTheEvents) {
    Combo_PM_Level* quiet = Record(2, 3, -1.5f);
    quiet->isShowTip = false;
    quiet->Combo_ResetAndTrigger(4, 0, {0, 0, 0});
    EXPECT_EQ(Alpha(quiet), 0);
    Run(1);
    EXPECT_EQ(Alpha(quiet), 0);

    Combo_PM_Level* bare = Record(2, 3, 1.5f);
    // This data knows just "combo 3", so a chain of 4 finds no animation: the graphic is switched
    // off while the tip itself stays visible.
    auto data = std::make_shared<eng::SkeletalData>("combo");
    data->AddAnimation("combo 3", 0.5f);
    bare->combo_OstrelGraphic->SetData(data);
    bare->Combo_ResetAndTrigger(4, 0, {0, 0, 0});
    EXPECT_FALSE(bare->combo_OstrelGraphic->node().ActiveSelf());
    EXPECT_EQ(Alpha(bare), 1);

    ASSERT_EQ(succ.size(), 2u);
    // The first chain already has 1 s behind it; 2.2 s more carry both past their 2 s.
    Run(2.2f);
    EXPECT_EQ(ends, (std::vector<int>{4, 4}));
}

TEST_F(LevelComboTest, TheTipStaysUprightAtTheMergePointWhileThePieceRolls) {
    Combo_PM_Level* record = Record(2, 2);
    Plumora_Level* pm = record->GetNode()->GetParent()->GetComponent<Plumora_Level>();
    const eng::Vec3 at = pm->node().GetPosition();
    record->Combo_ResetAndTrigger(2, 0, at);
    // Moves and spins the body after the tip is placed, so a tip that merely followed its parent
    // would drift and turn with it.
    pm->rigibody->SetVelocity({3, 0});
    pm->rigibody->SetAngularVelocity(400);
    Run(0.5f);
    eng::Node* shown = record->comboMoveTrans.Get();
    EXPECT_NEAR(shown->GetPosition().x, at.x, 1e-3f);
    EXPECT_NEAR(shown->GetPosition().y, at.y, 1e-3f);
    EXPECT_NEAR(shown->GetRotationZ(), 0, 1e-2f);
    EXPECT_GT(std::abs(pm->node().GetPosition().x - at.x), 0.1f) << "the piece itself moved on";
}

// Real merges in a box: the piece a merge makes carries on the chain of the two it came from.
TEST_F(LevelComboTest, ACascadeOfMergesCarriesTheChainOnAndEndsWhenItsLastPieceStaysStill) {
    StartLevel("only_steps");
    std::vector<int> merged, ended;
    subscriptions.push_back(
        Plumora_Level::onCombeMerge.Subscribe([&merged](eng::Vec3, int c, int) { merged.push_back(c); }));
    subscriptions.push_back(
        Plumora_Level::onCombeEnd.Subscribe([&ended](eng::Vec3, int c, int) { ended.push_back(c); }));
    // A two resting beside the spot where two ones merge: the new two is pushed onto it.
    const float x = -1;
    LevelSpawn(2, OnBottom(2, x + Size(1) / 2 + Size(2) / 2 + 0.02f));
    LevelSpawn(1, OnBottom(1, x));
    LevelSpawn(1, {x + 0.02f, kBottomY + Size(1) * 1.5f});
    ASSERT_LE(FramesUntil([&merged] { return !merged.empty(); }, 240), 240) << "the second merge shows the chain";
    // The first merge raises no event here because its chain is still silent; the second brings
    // the chain to 2.
    EXPECT_EQ(merged, (std::vector<int>{2}));
    EXPECT_TRUE(ended.empty());
    ASSERT_LE(FramesUntil([&ended] { return !ended.empty(); }, 240), 240);
    EXPECT_EQ(ended, (std::vector<int>{2}));
}

TEST_F(LevelComboTest, AShownChainThatLeavesWithoutPassingOnSaysSo) {
    StartLevel("only_steps");
    std::vector<int> lost;
    subscriptions.push_back(Plumora_Level::onCombeLost.Subscribe([&lost](eng::Vec3, int c) { lost.push_back(c); }));
    // Recycled other than by a merge (a blast, a revive clear, a magnifying glass).
    Plumora_Level* blown = LevelSpawn(4, OnBottom(4, -2));
    blown->combo_PM_Level->Combo_ResetAndTrigger(3, 0, {0, 0, 0});
    blown->Kill();
    // No frame has run since the kill, so the loss is reported within the call itself.
    EXPECT_EQ(lost, (std::vector<int>{3}));
    // A silent chain is nobody's business.
    Plumora_Level* quiet = LevelSpawn(4, OnBottom(4, 2));
    quiet->combo_PM_Level->Combo_ResetAndTrigger(1, 0, {0, 0, 0});
    quiet->Kill();
    EXPECT_EQ(lost.size(), 1u);
    // Two top pieces vanish in their merge: no piece carries the chain on.
    Plumora_Level* top = LevelSpawn(11, OnBottom(11, 0));
    // Just one of the pair holds a chain, and its length of 4 is what the loss must report.
    top->combo_PM_Level->Combo_ResetAndTrigger(4, 0, {0, 0, 0});
    LevelSpawn(11, {0.02f, kBottomY + Size(11) * 1.5f});
    ASSERT_LE(FramesUntil([&lost] { return lost.size() == 2; }, 240), 240);
    EXPECT_EQ(lost[1], 4);
}

}  // namespace
