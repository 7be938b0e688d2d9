#pragma once
#include <chrono>
#include <gtest/gtest.h>
#include <functional>
#include <map>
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

// Runs `step` with a short real pause each until `done`: for answers of a real rankd on loopback, which come
// on its own threads. The bound only turns an answer that never comes into a failure.
inline bool UntilAnswered(const std::function<bool()>& done, const std::function<void()>& step) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < guard) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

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
        PMRumoMgr::UseDuelSeconds(0);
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
            m->CreateRoomType(ZelmorCreateRoomType::Rand);
            m->PlayerRoomIdentity(PvpPlayerRoomIdentity::Rand);
            (void)m->EnterGame();
        }
        A->SearchPvp();
        ASSERT_TRUE(StepUntil([&] { return A->Client()->InRoom(); }));
        B->SearchPvp();
        ASSERT_TRUE(StepUntil([&] {
            return A->PvpState() == ZelmorPvpState::AlreadyMatch && B->PvpState() == ZelmorPvpState::AlreadyMatch;
        }));
    }
    // Matched and loaded: both playing; B loads `delayB` frames after A.
    void StartDuel(int delayB = 0) {
        MatchAtRandom();
        A->LoadGame();
        Step(delayB);
        B->LoadGame();
        ASSERT_TRUE(
            StepUntil([&] { return A->PvpState() == ZelmorPvpState::Gaming && B->PvpState() == ZelmorPvpState::Gaming; }));
    }

    // What `m`'s own box says while it merges its way up to one piece of `level`: drops of the dropper's top
    // level, and for each merge the removed piece, the product and the merge notice with the bonus total,
    // one notice a step (as a box spreads them over its play). Answers the id of the last product.
    int MergeUpTo(PMRumoMgr* m, int level) {
        auto step = [this] { Step(); };
        return MergeUp(m, level, step);
    }

    // `m`'s own box reports top-level merges until its bonus is at least `seconds` (the rules of a loaded duel).
    static void EarnOwnBonus(PMRumoMgr* m, int seconds) {
        const int top = m->Rules().topLevel;
        ASSERT_GT(m->Rules().BonusSeconds(top), 0);
        while (m->OwnBonusSeconds() < seconds) m->AddOwnMerge(top);
    }

    // Two drops of `level` (ids `first` and first + 1) merged into first + 2, the notice reporting `bonus`.
    void MergeOnce(PMRumoMgr* m, int first, int level, int bonus) {
        for (int id : {first, first + 1}) {
            PlumoraData d;
            d.Init(id, level, {200, 200}, {0, 0}, true);
            m->OwnSide().PlumoraGenerate.Invoke(d, true);
        }
        m->OwnSide().PlumoraDestroy.Invoke(std::to_string(first));
        PlumoraData product;
        product.Init(first + 2, level + 1, {200, 200}, {0, 0}, true);
        m->OwnSide().PlumoraGenerate.Invoke(product, false);
        m->OwnSide().PlumoraMerge.Invoke(std::to_string(first), std::to_string(first + 1), bonus);
        Step();
    }

    std::unique_ptr<eng::LoopbackRoomHub> hub;
    PMRumoMgr* A = nullptr;
    PMRumoMgr* B = nullptr;

private:
    int MergeUp(PMRumoMgr* m, int level, const std::function<void()>& step) {
        const int top = m->Rules().maxDropLevel;
        if (level <= top) {
            PlumoraData d;
            d.Init(nextId_++, level, {200, 200}, {0, 0}, true);
            m->OwnSide().PlumoraGenerate.Invoke(d, true);
            step();
            return d.id;
        }
        const int removed = MergeUp(m, level - 1, step), kept = MergeUp(m, level - 1, step);
        m->OwnSide().PlumoraDestroy.Invoke(std::to_string(removed));
        step();
        PlumoraData product;
        product.Init(nextId_++, level, {200, 200}, {0, 0}, true);
        m->OwnSide().PlumoraGenerate.Invoke(product, false);
        step();
        bonus_[m] += m->Rules().BonusSeconds(level);
        m->OwnSide().PlumoraMerge.Invoke(std::to_string(removed), std::to_string(kept), bonus_[m]);
        step();
        return product.id;
    }
    int nextId_ = 2;
    std::map<PMRumoMgr*, int> bonus_;
};

}  // namespace dueltest
