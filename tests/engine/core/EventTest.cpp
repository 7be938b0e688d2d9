/*
 * Tests event registration, invocation and removal, and the handle that notices when its object
 * has gone. Handlers are added either as an object with a member function or as a callable whose
 * subscription token controls its lifetime. Most tests append to a shared trace, so one comparison
 * checks both which handlers ran and in what order. Several handlers change the event while it is
 * being invoked, which is where the order rules matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace {

struct Listener {
    // Not owned: the trace must outlive the listener, so the tests declare it first.
    std::vector<std::string>* trace;
    std::string name;
    void OnFire(int v) { trace->push_back(name + std::to_string(v)); }
    void Other(int v) { trace->push_back(name + "-other" + std::to_string(v)); }
};

TEST(Event, InvokesInAddOrderAndRemovesByIdentity) {
    std::vector<std::string> trace;
    Listener a{&trace, "a"}, b{&trace, "b"};
    eng::Event<int> ev;
    ev.Add(&a, &Listener::OnFire);
    ev.Add(&b, &Listener::OnFire);
    ev.Add(&a, &Listener::Other);
    ev.Invoke(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a1", "b1", "a-other1"}));

    trace.clear();
    ev.Remove(&a, &Listener::OnFire);  // only a's OnFire goes, not its other handler
    ev.Invoke(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"b2", "a-other2"}));
}

TEST(Event, RemoveThenAddKeepsOneRegistration) {
    std::vector<std::string> trace;
    Listener a{&trace, "a"};
    eng::Event<int> ev;
    // Round one removes a handler that was never added, which must do nothing; the later rounds
    // replace the one registration instead of stacking up three.
    for (int i = 0; i < 3; ++i) {
        ev.Remove(&a, &Listener::OnFire);
        ev.Add(&a, &Listener::OnFire);
    }
    ev.Invoke(7);
    EXPECT_EQ(trace, (std::vector<std::string>{"a7"}));
}

TEST(Event, ChangesDuringInvokeApplyFromTheNextInvoke) {
    eng::Event<> ev;
    std::vector<std::string> trace;
    // Both tokens are declared before the handlers because the first handler captures them by
    // reference and uses them while it runs.
    eng::Subscription second;
    eng::Subscription added;
    auto first = ev.Subscribe([&] {
        trace.push_back("first");
        second.Release();  // not reached yet: skipped this time
        if (!added.Active()) added = ev.Subscribe([&] { trace.push_back("added"); });
    });
    second = ev.Subscribe([&] { trace.push_back("second"); });
    ev.Invoke();
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    trace.clear();
    // The second handler is gone, and the added one is already active, so it runs once and is not
    // subscribed again.
    ev.Invoke();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, NestedInvokesAndClearingDuringAnInvoke) {
    eng::Event<int> ev;
    std::vector<std::string> trace;
    eng::Subscription b;
    auto a = ev.Subscribe([&](int d) {
        trace.push_back("a" + std::to_string(d));
        if (d == 0) ev.Invoke(1);
    });
    b = ev.Subscribe([&](int d) {
        trace.push_back("b" + std::to_string(d));
        b.Release();  // inside the nested invoke: the outer one must not call it again
    });
    // The outer call logs a0 and starts the nested one, which logs a1 and b1 and releases b; the
    // outer call then skips b.
    ev.Invoke(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "a1", "b1"}));
    EXPECT_EQ(ev.Count(), 1u);

    trace.clear();
    eng::Subscription late;
    auto clears = ev.Subscribe([&](int d) {
        trace.push_back("c" + std::to_string(d));
        ev.Clear();
        // This still uses the captures after Clear, so clearing must not destroy the handler that
        // is running. The new subscription survives the clear but waits for the next invoke.
        late = ev.Subscribe([&](int e) { trace.push_back("late" + std::to_string(e)); });
    });
    ev.Invoke(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a2", "c2"}));
    EXPECT_EQ(ev.Count(), 1u);
    trace.clear();
    ev.Invoke(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"late3"}));
}

TEST(Event, TokenUnsubscribesOnDestructionAndOutlivesTheEvent) {
    int calls = 0;
    eng::Subscription outlives;
    {
        eng::Event<> ev;
        {
            auto token = ev.Subscribe([&] { ++calls; });
            ev.Invoke();
        }
        // The token's scope has ended, so this invoke finds no handler and the count stays at 1.
        ev.Invoke();
        outlives = ev.Subscribe([&] { ++calls; });
    }
    outlives.Release();  // the event is gone: releasing must be harmless
    EXPECT_EQ(calls, 1);
    eng::Event<int> empty;
    empty.Invoke(3);  // nothing to do, no crash
}

TEST(Handle, ReadsNullOnceTheObjectIsGone) {
    auto obj = std::make_unique<eng::Object>();
    eng::Handle<eng::Object> h(obj.get());
    // Neither handle owns the object; both must turn null when the unique_ptr destroys it.
    eng::Handle<eng::Object> copy = h;
    EXPECT_TRUE(h);
    EXPECT_EQ(copy.Get(), obj.get());
    obj.reset();
    EXPECT_FALSE(h);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_TRUE(copy == nullptr);
}

}  // namespace
