/*
 * Exercises the game's event broadcasts, the main loop's action queue and the pool manager for
 * components. Tests that need nodes use LoopTest, whose headless scene moves on when Frames is
 * called, so they can look at the state between queueing an action and running it. Events and the
 * template registry are shared by the whole program, so what a test registers there outlives its
 * scene unless it is taken out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameResponse.h"
#include "app/IPoolObject.h"
#include "app/MainLoop.h"
#include "app/PoolManager.h"
#include "app/UIExtension.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/testing/Headless.h"
#include "support/PooledChip.h"

namespace {

using eng::Node;
using eng::testing::Frames;

TEST(GameResponseTest, ListenersHearUntilTheyLeave) {
    std::vector<std::string> heard;
    {
        // The subscription lasts as long as sub. The block ends it before "after" is sent, which
        // is why that name is missing from heard.
        auto sub =
            GameResponse::OnEventSent.Subscribe([&](const std::string& name, const nlohmann::ordered_json& params) {
                std::string line = name;
                // dump() writes JSON, so the number comes out as 3 and the string as "classic"
                // with its quotes.
                for (auto& [k, v] : params.items()) line += " " + k + ":" + v.dump();
                heard.push_back(line);
            });
        nlohmann::ordered_json params;
        params["level"] = 3;
        params["mode"] = "classic";
        GameResponse::OnEventSent("F_Loading_1", params);
    }
    GameResponse::OnEventSent("after", nlohmann::ordered_json::object());
    GameResponse::OnMainGameReset();  // no listener: nothing happens
    EXPECT_EQ(heard, (std::vector<std::string>{"F_Loading_1 level:3 mode:\"classic\""})) << "in the caller's order";

    EXPECT_TRUE(GameResponse::OnMainGamePassLevel_Async().empty());
    // Pushing through one call and counting through another shows that the accessor gives access
    // to one stored list and not a copy. The routine is stored but not started here.
    GameResponse::OnMainGamePassLevel_Async().push_back([]() -> eng::Routine { co_return; });
    EXPECT_EQ(GameResponse::OnMainGamePassLevel_Async().size(), 1u) << "the same list on every read";
}

class LoopTest : public ::testing::Test {
protected:
    eng::testing::HeadlessScene headless;
};

TEST_F(LoopTest, ActionsFromOtherThreadsRunOnTheMainLoopInOrder) {
    MainLoop* loop = MainLoop::instance();
    EXPECT_EQ(loop->GetNode()->GetName(), "[MainLoop]");
    EXPECT_EQ(MainLoop::instance(), loop);
    std::vector<int> ran;
    std::thread worker([&] {
        // i is captured by value, because the loop has moved on by the time the action runs.
        for (int i = 0; i < 3; ++i) loop->Enqueue([&ran, i] { ran.push_back(i); });
    });
    // Joining before the next dispatch fixes the order: 0, 1 and 2 are in the queue ahead of 9.
    worker.join();
    // Even from the test's own thread the action is queued and not run at once, so ran is still
    // empty until a frame passes.
    MainLoop::DispatchMainQueue([&] {
        ran.push_back(9);
        MainLoop::DispatchMainQueue([&] { ran.push_back(10); });  // queued from an action: next frame
    });
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 9}));
    Frames(1);
    EXPECT_EQ(ran.back(), 10);
}

using Chip = testsupport::PooledChip;

Node* BuildChip(Node* parent) {
    Node* n = Node::Create("Chip", parent);
    n->AddComponent<Chip>();
    return n;
}

TEST_F(LoopTest, PoolManagerSizesPoolsFromTheTemplateAndPutsBackThroughTheContext) {
    eng::TemplateRegistry::RegisterTemplate("UI/Chip", &BuildChip);
    PoolManager* pm = PoolManager::Instance();
    pm->PreInitPool("UI/Chip");
    Node* holder = pm->GetNode()->FindChild("pool_Chip");
    ASSERT_NE(holder, nullptr);
    // Two chips are ready after PreInitPool; the third TakeOut has to grow the pool, and the
    // fourth meets the maximum.
    EXPECT_EQ(holder->ChildCount(), 2);
    IPoolObject* a = pm->TakeOut("UI/Chip");
    IPoolObject* b = pm->TakeOut("UI/Chip");
    IPoolObject* c = pm->TakeOut("UI/Chip");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pm->TakeOut("UI/Chip"), nullptr) << "the template's maximum of 3";
    EXPECT_EQ(a->poolContext().poolId, PoolManager::GeneratePoolId("UI/Chip"));
    // The context carries a function that returns the object to its pool, so a holder needs no
    // reference to the manager. As a goes back before b, it is also the next one out.
    EXPECT_TRUE(a->poolContext().putback(a));
    EXPECT_FALSE(pm->PutBack(a)) << "already back";
    EXPECT_TRUE(pm->PutBack(b));
    EXPECT_EQ(pm->TakeOut("UI/Chip"), a);
    EXPECT_EQ(pm->TakeOut("UI/Nothing"), nullptr);
    // The node already has a Chip, so the helper must find that one and not add a second.
    EXPECT_EQ(UIExtension::GetOrAddComponent<Chip>(a->AttachedSceneObject()), a);
    eng::TemplateRegistry::Instance().Unregister("UI/Chip");
}

}  // namespace
