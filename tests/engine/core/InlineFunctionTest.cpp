#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/InlineFunction.h"

namespace {

using Fn = eng::InlineFunction<int(int)>;

// A callable that counts its live copies and carries `Pad` bytes, so one fits the room and one does not.
struct Census {
    int live = 0;
    int made = 0;
};
template <std::size_t Pad>
struct Counted {
    Census* census;
    int add;
    char pad[Pad] = {};
    Counted(Census* c, int a) : census(c), add(a) { ++census->live, ++census->made; }
    Counted(const Counted& o) : census(o.census), add(o.add) { ++census->live, ++census->made; }
    Counted(Counted&& o) noexcept : census(o.census), add(o.add) { ++census->live, ++census->made; }
    ~Counted() { --census->live; }
    int operator()(int x) { return x + add++; }  // its state moves on with each call
};

template <class T>
class InlineFunctionLifetimeTest : public testing::Test {};
using Targets = testing::Types<Counted<8>, Counted<200>>;
TYPED_TEST_SUITE(InlineFunctionLifetimeTest, Targets);

// Copies, moves, reassignment and clearing leave exactly the live targets the functions hold, whether the target
// sits inline or on the heap; a copy carries its own state from then on.
TYPED_TEST(InlineFunctionLifetimeTest, EveryTargetIsEndedOnceAndCopiesAreIndependent) {
    Census census;
    {
        Fn a = TypeParam(&census, 10);
        EXPECT_EQ(a.StoredInline(), sizeof(TypeParam) <= 48);
        EXPECT_EQ(census.live, 1);
        EXPECT_EQ(a(1), 11);

        Fn b = a;  // the copy starts from a's state: add is 11 now
        EXPECT_EQ(census.live, 2);
        EXPECT_EQ(b(1), 12);
        EXPECT_EQ(b(1), 13);
        EXPECT_EQ(a(1), 12) << "a copy shares its target with the original";

        Fn c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(census.live, 2);
        EXPECT_EQ(c(0), 13);

        c = a;  // the target c held goes; c now starts from a's state (add is 12)
        EXPECT_EQ(census.live, 2);
        a = std::move(c);
        EXPECT_FALSE(c);
        EXPECT_EQ(census.live, 1);
        EXPECT_EQ(a(0), 12);

        a = nullptr;
        EXPECT_EQ(census.live, 0);
        a = TypeParam(&census, 1);
        Fn self = a;
        const Fn& same = self;
        self = same;  // self-assignment keeps the target
        EXPECT_EQ(self(1), 2);
        EXPECT_EQ(census.live, 2);
    }
    EXPECT_EQ(census.live, 0);
}

TEST(InlineFunctionTest, EmptyTargetsGiveAnEmptyFunctionThatThrowsWhenCalled) {
    int (*none)(int) = nullptr;
    std::function<int(int)> emptyStd;
    Fn emptyInline;
    for (const Fn& f : {Fn(), Fn(nullptr), Fn(none), Fn(emptyStd), Fn(emptyInline)}) {
        EXPECT_FALSE(f);
        EXPECT_TRUE(f == nullptr);
        EXPECT_THROW(f(1), std::bad_function_call);
    }
    std::function<int(int)> full = [](int x) { return x * 2; };
    EXPECT_EQ(Fn(full)(4), 8);
    EXPECT_EQ(Fn(+[](int x) { return x - 1; })(4), 3);
}

// Arguments reach the target as declared: references are the caller's objects, move-only values are moved once.
TEST(InlineFunctionTest, ArgumentsAndResultsPassThroughUnchanged) {
    eng::InlineFunction<void(std::string&, std::unique_ptr<int>)> f = [](std::string& s, std::unique_ptr<int> p) {
        s += std::to_string(*p);
    };
    std::string text = "n=";
    f(text, std::make_unique<int>(7));
    EXPECT_EQ(text, "n=7");

    eng::InlineFunction<std::unique_ptr<int>(int)> make = [](int v) { return std::make_unique<int>(v); };
    EXPECT_EQ(*make(3), 3);

    // A member pointer is called on the object it is given.
    struct Box {
        int v;
        int Twice() const { return 2 * v; }
    };
    eng::InlineFunction<int(const Box&)> twice = &Box::Twice;
    EXPECT_EQ(twice(Box{5}), 10);
}

// A callback that replaces itself while it runs, called through a copy as the tween and event code do, finishes
// with the state it started with.
TEST(InlineFunctionTest, ACopyOutlivesTheSlotItWasTakenFrom) {
    eng::InlineFunction<void()> slot;
    std::string seen;
    auto text = std::make_shared<std::string>("first");
    slot = [&slot, &seen, text] {
        slot = [&seen] { seen += "|second"; };
        seen += *text;  // reads the capture after its original has gone
    };
    auto copy = slot;
    copy();
    slot();
    EXPECT_EQ(seen, "first|second");
    EXPECT_EQ(text.use_count(), 2) << "only the copy still holds the first callback";
}

}  // namespace
