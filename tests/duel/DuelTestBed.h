#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "duel/PMRumoMgr.h"
#include "duel/ShowBoxModel.h"
#include "engine/net/LoopbackRoomHub.h"
#include "engine/net/RoomClient.h"
#include "engine/net/RoomTestBed.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"
#include "support/StartupTestSupport.h"

namespace dueltest {

// The game started headless with two duel managers on one loopback room service: A is the game's own
// manager (on GameMediation's state), B a second one keeping its duel state to itself. The hub's clock
// is manual and moves 10 ms with each frame of 10 ms.
class DuelTest : public startuptest::StartupTest {
protected:
    void SetUp() override {
        Build(true);
        ASSERT_GT(RunStartup(), 0);
        GlobalDataManager::Instance()->UserName("Mia");
        hub = std::make_unique<eng::LoopbackRoomHub>(roomtest::ServerOptions(), true);
        hub->SetConditions({20, 0, 0.0});
        hub->AdvanceTime(1000);
        A = PMRumoMgr::Instance();
        A->UseRoomClient(NewClient());
        eng::Node* other = eng::Node::Create("[PMRumoMgr B]");
        B = other->AddComponent<PMRumoMgr>();
        B->Init();
        B->UseRoomClient(NewClient());
        B->DetachGameState();
    }
    void TearDown() override {
        if (A) A->UseRoomClient(nullptr);
        if (B) B->UseRoomClient(nullptr);
        GameMediation::m_GameOnlineState(GameOnlineState::none);
    }

    std::unique_ptr<eng::RoomClient> NewClient() {
        return std::make_unique<eng::RoomClient>(roomtest::ClientSettings(), hub->LinkFactory());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            hub->AdvanceTime(10);
            Frames(1, 0.01f);
        }
    }
    void Frames(int n, float dt) { eng::testing::Frames(n, dt); }
    // Steps until `done`, at most `frames`; whether it came true.
    bool StepUntil(const std::function<bool()>& done, int frames = 1000) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }
    // Both managers matched at random: A master, B joined.
    void MatchAtRandom() {
        for (PMRumoMgr* m : {A, B}) {
            m->CreateRoomType = ZelmorCreateRoomType::Rand;
            m->PlayerRoomIdentity = PvpPlayerRoomIdentity::Rand;
            (void)m->EnterGame();
        }
        A->SearchPvp();
        ASSERT_TRUE(StepUntil([&] { return A->Client()->InRoom(); }));
        B->SearchPvp();
        ASSERT_TRUE(StepUntil([&] {
            return A->PvpState == ZelmorPvpState::AlreadyMatch && B->PvpState == ZelmorPvpState::AlreadyMatch;
        }));
    }
    // Matched and loaded: both playing; B loads `delayB` frames after A.
    void StartDuel(int delayB = 0) {
        MatchAtRandom();
        A->LoadGame();
        Step(delayB);
        B->LoadGame();
        ASSERT_TRUE(
            StepUntil([&] { return A->PvpState == ZelmorPvpState::Gaming && B->PvpState == ZelmorPvpState::Gaming; }));
    }

    std::unique_ptr<eng::LoopbackRoomHub> hub;
    PMRumoMgr* A = nullptr;
    PMRumoMgr* B = nullptr;
};

}  // namespace dueltest
