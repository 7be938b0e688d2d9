/*
 * Checks how mark counts reach the badges on screen. RedPointNotify keeps a count for each
 * ERedPointItem and raises OnRedPointChange when one is changed; a RedpointNode listens, sums the
 * counts of the keys it lists and shows or hides its group. NotifyTriggerComponent changes the
 * count of a single key from a node. GRedPoint is tested apart from these counts, as a parent that
 * follows the on and off state of its children. The counters are static, so the fixture empties
 * them before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"
#include "ui/GRedPoint.h"
#include "ui/NotifyTriggerComponent.h"
#include "ui/RedPointNotify.h"
#include "ui/RedpointNode.h"

namespace {

using Vorn::ERedPointItem;
using Vorn::RedPointNotify;

class BadgeTest : public ::testing::Test {
protected:
    BadgeTest() {
        // Emptied before the subscription and before any badge exists, so each test starts from
        // zero counts and an empty raised list.
        RedPointNotify::RedPointCounter.clear();
        changes = RedPointNotify::OnRedPointChange.Subscribe([this](ERedPointItem i) { raised.push_back(i); });
        canvas = eng::Node::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
    }
    ~BadgeTest() override { RedPointNotify::RedPointCounter.clear(); }

    // A badge as templates carry it: the node, its graphics group and a count label.
    Vorn::RedpointNode* Badge(std::vector<ERedPointItem> keys) {
        eng::Node* node = eng::Node::Create("RedPoint", canvas);
        node->AddComponent<eng::RectTransform>();
        eng::Node* group = eng::Node::Create("group", node);
        auto* label = eng::Node::Create("txt_Count", group)->AddComponent<eng::Text>();
        auto* badge = node->AddComponent<Vorn::RedpointNode>();
        badge->Subscribe = std::move(keys);
        // The badge switches this child and not its own node, so whether it has something to show
        // stays separate from whether its node is active.
        badge->RedpointGroup = eng::Handle<eng::Node>(group);
        badge->CountText = eng::Handle<eng::Text>(label);
        // Keys and handles are set only after AddComponent has returned, so the badge is refreshed
        // by hand to pick up counts that are already there.
        badge->Refresh();
        return badge;
    }
    // Reads the group's own flag, which is the badge's decision, whatever the state of the nodes
    // above it.
    static bool Shown(Vorn::RedpointNode* b) { return b->RedpointGroup->ActiveSelf(); }
    static std::string Label(Vorn::RedpointNode* b) { return b->CountText->GetText(); }

    eng::testing::HeadlessScene headless;
    eng::Node* canvas = nullptr;
    std::vector<ERedPointItem> raised;
    // Declared last and so destroyed first, while the vector its callback writes to still exists.
    eng::Subscription changes;
};

TEST_F(BadgeTest, CountersFloorAtZeroOnAddAndRaiseOnEveryChange) {
    // The floor applies to the stored result: 0 - 1 is kept as 0, then 0 + 3 gives 3, and 3 - 5 is
    // kept as 0 again. The first call also creates the key, although its count stays 0.
    RedPointNotify::AddMark(ERedPointItem::Shop_Skin_BG, -1);
    EXPECT_EQ(RedPointNotify::GetCount(ERedPointItem::Shop_Skin_BG), 0);
    EXPECT_EQ(RedPointNotify::RedPointCounter.count(ERedPointItem::Shop_Skin_BG), 1u);
    RedPointNotify::AddMark(ERedPointItem::Shop_Skin_BG, 3);
    RedPointNotify::AddMark(ERedPointItem::Shop_Skin_BG, -5);
    EXPECT_EQ(RedPointNotify::GetCount(ERedPointItem::Shop_Skin_BG), 0);
    // SetMark stores what it is given; ClearMark raises even when already 0; Init forgets the key.
    RedPointNotify::SetMark(ERedPointItem::DailyFreeGold, -2);
    EXPECT_EQ(RedPointNotify::GetCount(ERedPointItem::DailyFreeGold), -2);
    RedPointNotify::ClearMark(ERedPointItem::Quest);
    RedPointNotify::ClearMark(ERedPointItem::Quest);
    RedPointNotify::Init(ERedPointItem::DailyFreeGold);
    // Init removes the entry instead of storing 0; GetCount reads a missing key as 0.
    EXPECT_EQ(RedPointNotify::RedPointCounter.count(ERedPointItem::DailyFreeGold), 0u);
    EXPECT_EQ(RedPointNotify::GetCount(ERedPointItem::DailyFreeGold), 0);
    // One entry for each changing call, in call order: three AddMark, one SetMark, two ClearMark
    // and one Init. Calls that leave the count as it was, such as the first AddMark, are raised
    // too.
    const std::vector<ERedPointItem> expected = {ERedPointItem::Shop_Skin_BG, ERedPointItem::Shop_Skin_BG,
                                                 ERedPointItem::Shop_Skin_BG, ERedPointItem::DailyFreeGold,
                                                 ERedPointItem::Quest,        ERedPointItem::Quest,
                                                 ERedPointItem::DailyFreeGold};
    EXPECT_EQ(raised, expected);
}

// A sum of exactly 1 is shown as "!", a larger one as its number, and a sum of zero or less hides
// the group.
TEST_F(BadgeTest, BadgeShowsTheSumOrOneMarkAndHidesAtNone) {
    auto* badge = Badge({ERedPointItem::DailyCheckin, ERedPointItem::DailyFreeGold});
    EXPECT_FALSE(Shown(badge));
    RedPointNotify::AddMark(ERedPointItem::DailyCheckin, 1);
    EXPECT_TRUE(Shown(badge));
    EXPECT_EQ(Label(badge), "!");
    // The sum is now 1 + 1 = 2, so the label changes from the mark to a number.
    RedPointNotify::SetMark(ERedPointItem::DailyFreeGold, 1);
    EXPECT_EQ(Label(badge), "2");
    RedPointNotify::ClearMark(ERedPointItem::DailyCheckin);
    EXPECT_EQ(Label(badge), "!");
    // A key it does not list leaves it alone; a negative sum hides it.
    RedPointNotify::AddMark(ERedPointItem::BabyGoHome, 4);
    EXPECT_EQ(Label(badge), "!");
    // DailyCheckin was cleared, so the sum is 0 - 3 = -3.
    RedPointNotify::SetMark(ERedPointItem::DailyFreeGold, -3);
    EXPECT_FALSE(Shown(badge));
    // A key listed twice counts twice.
    auto* twice = Badge({ERedPointItem::BabyGoHome, ERedPointItem::BabyGoHome});
    // BabyGoHome stands at 4 from above and is added once for each listing, 4 + 4 = 8. No change
    // is raised after this badge is made, so the value comes from its first Refresh.
    EXPECT_EQ(twice->TotalCount(), 8);
    EXPECT_EQ(Label(twice), "8");

    // No keys: always hidden.
    auto* empty = Badge({});
    RedPointNotify::AddMark(ERedPointItem::DailyCheckin, 5);
    EXPECT_FALSE(Shown(empty));
}

TEST_F(BadgeTest, HiddenBadgeKeepsCountingAndADestroyedOneStopsListening) {
    auto* badge = Badge({ERedPointItem::Season_Score});
    badge->GetNode()->SetActive(false);
    // Raised while the node is inactive. The label must follow at once, or the badge would show an
    // old count when its window is opened again.
    RedPointNotify::AddMark(ERedPointItem::Season_Score, 3);
    EXPECT_EQ(Label(badge), "3");
    badge->GetNode()->SetActive(true);
    EXPECT_TRUE(Shown(badge));

    // Measured instead of written as a fixed number, because the fixture's own subscription counts
    // as well.
    std::size_t listeners = RedPointNotify::OnRedPointChange.Count();
    eng::Node::Destroy(badge->GetNode());
    // The badge lets go of its subscription when its node is really destroyed, so a frame is
    // stepped before counting.
    eng::testing::Frames(1);
    EXPECT_EQ(RedPointNotify::OnRedPointChange.Count(), listeners - 1);
    RedPointNotify::AddMark(ERedPointItem::Season_Score, 1);  // must not reach the freed badge
}

TEST_F(BadgeTest, TriggerComponentRaisesAndClearsItsKey) {
    auto* trigger = eng::Node::Create("trigger")->AddComponent<Vorn::NotifyTriggerComponent>();
    trigger->ItemType = ERedPointItem::MonthCard_DailyTipReward;
    // 0 + 1 + 4 - 1 = 4, all on the key set in ItemType.
    trigger->_AddOne();
    trigger->_Add(4);
    trigger->_SubtractOne();
    EXPECT_EQ(RedPointNotify::GetCount(ERedPointItem::MonthCard_DailyTipReward), 4);
    trigger->_Reset();
    EXPECT_EQ(RedPointNotify::GetCount(ERedPointItem::MonthCard_DailyTipReward), 0);
}

TEST_F(BadgeTest, OldBadgeParentFollowsItsChildren) {
    auto make = [this](const char* name) {
        eng::Node* n = eng::Node::Create(name, canvas);
        auto* p = n->AddComponent<GRedPoint>();
        eng::Node* dot = eng::Node::Create("dot", n);
        // Starts hidden, so an active dot later can only come from TurnOn.
        dot->SetActive(false);
        p->redPoint = eng::Handle<eng::Node>(dot);
        return p;
    };
    GRedPoint* parent = make("parent");
    GRedPoint* a = make("a");
    GRedPoint* b = make("b");
    // The link is made from both ends: each child is given its parent, and the parent is given
    // each child.
    for (GRedPoint* c : {a, b}) {
        c->SetParent(parent);
        parent->AddChildRedPoint(c);
    }
    a->TurnOn();
    EXPECT_TRUE(parent->isRun);
    EXPECT_TRUE(parent->redPoint->ActiveSelf());
    // One child going off must not switch the parent off while a is still on; the parent goes off
    // only once both are.
    b->TurnOff();
    EXPECT_TRUE(parent->isRun);
    a->TurnOff();
    EXPECT_FALSE(parent->isRun);
    EXPECT_FALSE(parent->redPoint->ActiveSelf());

    std::vector<std::string> errors;
    // The sink holds a reference to the local errors vector, so the previous one is put back
    // before the test ends.
    auto previous = eng::Log::SetSink([&](eng::LogLevel l, std::string_view m) {
        if (l == eng::LogLevel::Error) errors.emplace_back(m);
    });
    auto* bare = eng::Node::Create("bare")->AddComponent<GRedPoint>();
    bare->TurnOn();
    eng::Log::SetSink(previous);
    // Without a redPoint, TurnOn logs the error and leaves isRun false, so the component does not
    // claim to be on with nothing to show.
    EXPECT_FALSE(bare->isRun);
    EXPECT_EQ(errors, std::vector<std::string>{"没有红点obj"});
}

}  // namespace
