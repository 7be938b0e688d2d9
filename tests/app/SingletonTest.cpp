/*
 * Pins down the life cycle of two singleton bases: one whose instance is a component on a scene
 * node, and one that is a plain object shared between threads. Small subclasses count their OnInit
 * calls, and the tests compare pointers and counts after access, cloning, destruction or a thrown
 * exception. The scene tests get a scene from their fixture. The plain types keep their counters
 * in globals and expect to start from the first access, so a new test should bring its own type
 * instead of reusing one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/SceneSingleton.h"
#include "app/Singleton.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"
#include "support/LogCapture.h"

namespace {

using testsupport::LogCapture;

using eng::Node;
using eng::testing::Frames;

// The count in inits shows whether OnInit ran zero times, once or repeatedly on this particular
// object.
class SoundManager : public SceneSingleton<SoundManager> {
    ENG_COMPONENT(SoundManager)
public:
    SoundManager() = default;
    int inits = 0;

protected:
    void OnInit() override { ++inits; }
};

// Reads SoundManager.Instance from its own Awake, which may run before SoundManager's Awake.
class EarlyReader : public eng::Component {
    ENG_COMPONENT(EarlyReader)
public:
    EarlyReader() = default;
    SoundManager* seen = nullptr;
    // -1 means that no instance was seen; 0 would mean an instance that was handed out before its
    // OnInit.
    int initsSeen = -1;
    void Awake() override {
        // The base has to find the component on the same node and initialise it before returning,
        // even though its own Awake has not run.
        seen = SoundManager::Instance();
        initsSeen = seen ? seen->inits : -1;
    }
};

class SceneSingletonTest : public ::testing::Test {
protected:
    eng::testing::HeadlessScene headless;
};

// InstanceNotAutoCreate must be asked first, because the first Instance call creates the node and
// changes the answer.
TEST_F(SceneSingletonTest, FirstAccessCreatesTheNamedObjectAndInitialisesOnce) {
    EXPECT_EQ(SoundManager::InstanceNotAutoCreate(), nullptr);
    EXPECT_EQ(Node::Find("[SoundManager]"), nullptr) << "InstanceNotAutoCreate creates nothing";

    SoundManager* sm = SoundManager::Instance();
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(sm->GetNode()->GetName(), "[SoundManager]");
    EXPECT_EQ(sm->inits, 1);
    sm->Init();
    EXPECT_EQ(sm->inits, 1) << "Init after OnInit has run does nothing";
    EXPECT_EQ(SoundManager::Instance(), sm);
    EXPECT_EQ(SoundManager::InstanceNotAutoCreate(), sm);
    Frames(2);
    EXPECT_EQ(SoundManager::Instance(), sm);
    EXPECT_EQ(sm->inits, 1);
}

TEST_F(SceneSingletonTest, AnObjectReadBeforeItsAwakeIsFoundAndInitialisedOnce) {
    Node* node = Node::Create("managers");
    // Components on an active node wake as they are added, so the node is switched off until both
    // are in place. Otherwise EarlyReader would wake with no SoundManager to find, and Instance
    // would create one.
    node->SetActive(false);
    auto* reader = node->AddComponent<EarlyReader>();
    auto* sm = node->AddComponent<SoundManager>();
    node->SetActive(true);  // EarlyReader wakes first and reads the instance
    EXPECT_EQ(reader->seen, sm);
    EXPECT_EQ(reader->initsSeen, 1);
    EXPECT_EQ(sm->inits, 1) << "its own Awake sees the set flag";
    EXPECT_EQ(Node::Find("[SoundManager]"), nullptr) << "nothing new was created";
}

// The first component to wake claims the instance, without a call to Instance. The later one
// remains a normal component but must not initialise, nor release the claim when it is destroyed.
TEST_F(SceneSingletonTest, DuplicatesStayInertAndTheSurvivorIsKept) {
    auto* first = Node::Create("a")->AddComponent<SoundManager>();
    auto* dup = Node::Create("b")->AddComponent<SoundManager>();
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(dup->inits, 0) << "a second object does not run OnInit";
    EXPECT_EQ(SoundManager::Instance(), first);

    Node::Destroy(dup->GetNode());
    Frames(1);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(first->inits, 1);
}

// If the duplicate's destruction cleared the stored instance, the next access would search the
// scene, miss the inactive one and create a second manager.
TEST_F(SceneSingletonTest, DestroyingADuplicateKeepsAnInactiveSurvivor) {
    auto* first = Node::Create("a")->AddComponent<SoundManager>();
    auto* dup = Node::Create("b")->AddComponent<SoundManager>();
    first->GetNode()->SetActive(false);  // an inactive manager cannot be found by a scene search
    Node::Destroy(dup->GetNode());
    Frames(1);
    EXPECT_EQ(SoundManager::Instance(), first) << "no second manager may be made";
    EXPECT_EQ(Node::Find("[SoundManager]", true), nullptr);
}

TEST_F(SceneSingletonTest, AfterTheInstanceIsDestroyedTheNextAccessFindsOrMakesAnother) {
    auto* first = Node::Create("a")->AddComponent<SoundManager>();
    auto* dup = Node::Create("b")->AddComponent<SoundManager>();
    Node::Destroy(first->GetNode());
    // Destruction is deferred to the end of the frame, but the object already counts as gone.
    SoundManager* next = SoundManager::Instance();
    // The duplicate was passed over while the first one lived; now it is found and promoted, so
    // its count goes from 0 to 1.
    EXPECT_EQ(next, dup);
    EXPECT_EQ(dup->inits, 1) << "the found object gets its own OnInit";
    Frames(1);  // the old instance's OnDestroy must not clear the new one
    EXPECT_EQ(SoundManager::InstanceNotAutoCreate(), dup);

    Node::Destroy(dup->GetNode());
    Frames(1);
    EXPECT_EQ(SoundManager::InstanceNotAutoCreate(), nullptr);
    // With both gone there is nothing left to find, so this access creates the named node again.
    SoundManager* made = SoundManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNode()->GetName(), "[SoundManager]");
    EXPECT_EQ(made->inits, 1);
}

// The flag that records the finished OnInit must not be copied along with the component. Calling
// Init on the clone sets its own flag but does not make it the instance.
TEST_F(SceneSingletonTest, ACloneIsANewObjectWhoseOnInitHasNotRun) {
    auto* first = SoundManager::Instance();
    Node* copy = Node::Instantiate(first->GetNode());
    auto* clone = copy->GetComponent<SoundManager>();
    EXPECT_FALSE(clone->IsSingletonInit());
    clone->Init();
    EXPECT_TRUE(clone->IsSingletonInit());
    EXPECT_EQ(SoundManager::Instance(), first);
}

// Uses no fixture, so there is no scene to put a node in. Instance must then return null and log
// the error, and the assertion first makes sure that no earlier test left a scene behind.
TEST(SceneSingletonWithoutScene, InstanceIsNoneWithTheError) {
    ASSERT_EQ(eng::Scene::CurrentOrNull(), nullptr);
    LogCapture log;
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(log.Has("非运行状态，中断实例化！"));
}

// Atomic because OnInit runs on whichever worker thread arrives first.
std::atomic<int> gSlowInits{0};
std::atomic<bool> gSlowSawItself{false};

class SlowTable : public Singleton<SlowTable> {
    // Lets the base call the private constructor, while other code has to go through Instance.
    friend class Singleton<SlowTable>;
    SlowTable() = default;

protected:
    void OnInit() override {
        ++gSlowInits;
        // Reentry from OnInit gets the object being initialised instead of deadlocking.
        gSlowSawItself = Instance() == this;
        // Keeps the initialisation open long enough for the other threads to arrive in the middle
        // of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

public:
    int value = 7;
};

// A thread that arrives during OnInit must wait for it and not get a half-ready object.
TEST(SingletonTest, ManyThreadsGetOneObjectInitialisedOnce) {
    std::vector<std::thread> threads;
    std::vector<SlowTable*> seen(8, nullptr);
    std::vector<int> values(8, 0);
    // Each thread writes to its own element of vectors sized beforehand, so no lock is needed. The
    // index is captured by value because the loop goes on changing it.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            seen[i] = SlowTable::Instance();
            values[i] = seen[i]->value;
        });
    // After the joins the results can be read without further synchronisation.
    for (auto& t : threads) t.join();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(values[i], 7);
    }
    EXPECT_EQ(gSlowInits.load(), 1);
    EXPECT_TRUE(gSlowSawItself.load());
    seen[0]->Init();
    EXPECT_EQ(gSlowInits.load(), 1);
}

int gCtorThrows = 1;
class FragileCtor : public Singleton<FragileCtor> {
    friend class Singleton<FragileCtor>;
    FragileCtor() {
        // Starts at 1: the first construction throws and leaves 0, the second finds 0 and
        // succeeds.
        if (gCtorThrows-- > 0) throw std::runtime_error("ctor");
    }
};

int gInitCalls = 0;
class FragileInit : public Singleton<FragileInit> {
    friend class Singleton<FragileInit>;
    FragileInit() = default;

protected:
    void OnInit() override {
        ++gInitCalls;
        throw std::runtime_error("init");
    }
};

// The two failures differ in what they leave behind. A throwing constructor leaves no instance, so
// the next access builds one; a throwing OnInit leaves the constructed object in place, and later
// accesses return it without throwing or running OnInit again.
TEST(SingletonTest, FailuresReachTheCaller) {
    EXPECT_EQ(FragileCtor::InstanceNotAutoCreate(), nullptr);
    EXPECT_THROW(FragileCtor::Instance(), std::runtime_error);
    EXPECT_EQ(FragileCtor::InstanceNotAutoCreate(), nullptr) << "no instance without a finished constructor";
    EXPECT_NE(FragileCtor::Instance(), nullptr) << "the next access tries again";

    EXPECT_THROW(FragileInit::Instance(), std::runtime_error);
    FragileInit* kept = FragileInit::InstanceNotAutoCreate();
    ASSERT_NE(kept, nullptr) << "the constructor returned, so the instance stays";
    EXPECT_EQ(FragileInit::Instance(), kept);
    EXPECT_EQ(gInitCalls, 1) << "OnInit is not retried";
}

}  // namespace
