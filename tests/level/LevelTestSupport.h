#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "level/BuffBaseAdapted.h"
#include "level/Cloud_Level.h"
#include "level/IBomb.h"
#include "level/IBuff_Merge_PMLevel.h"
#include "level/ILevelGameOwner.h"
#include "level/Plumora_Level.h"
#include "play/PlayTestSupport.h"

namespace leveltest {

// Level files of the tests: tests/data/level/<name>.json.
std::string LevelFixture(const std::string& name);

// Every level-item pool has all of its items back, at least the copies made ahead idle.
::testing::AssertionResult EveryItemPoolFull();

// A merge buff standing in for the real ones: it counts its life-cycle calls and, when its piece merges,
// records (piece, partner) and finishes.
class TestMergeBuff : public BuffBaseAdapted<IBuff_Merge_PMLevel> {
    ENG_COMPONENT(TestMergeBuff)
public:
    TestMergeBuff() = default;
    TestMergeBuff(const TestMergeBuff& other) : BuffBaseAdapted(other) {}

    static inline int inits = 0, runs = 0, finishes = 0, updates = 0;
    static inline std::vector<std::pair<Plumora_Level*, Plumora_Level*>> fired;
    static void ResetCounts();

protected:
    void OnInit() override { ++inits; }
    void OnSetData(IBuff_Merge_PMLevel* owner) override { owner_ = owner; }
    void OnRun() override;
    void OnFinish() override;
    void UpdateBuff() override { ++updates; }

private:
    IBuff_Merge_PMLevel* owner_ = nullptr;
    eng::Subscription onMerge_;
};

// A blast target that only notes when it was hurt and how hard.
class HurtProbe : public eng::Component, public IBomb {
    ENG_COMPONENT(HurtProbe)
public:
    HurtProbe() = default;
    HurtProbe(const HurtProbe& other) = default;
    std::vector<double> hurts;
    int lastForce = -1;
    void Kill() override {}
    void Hurt(const Damage& damage) override;
};
// A probe of `radius` canvas units at a canvas point under `parent`; a trigger, so nothing bumps into it.
HurtProbe* Probe(eng::Node* parent, eng::Vec2 at, float radius, const char* name = "probe");

// The test buff templates: every row of the buff table gets a TestMergeBuff.
void RegisterTestBuffTemplates();

// A level box played through the level parts: the BoxTest box with a level dropper above it (laid out as a
// window lays it out, with its skin slot and hand anchor), level files read from tests/data/level by name
// (LoadLevel), the buff pools filled from test templates, and this fixture as the level game.
class LevelBoxTest : public playtest::BoxTest, public ILevelGameOwner {
protected:
    static constexpr float kCloudY = 3.5f;
    static constexpr float kGenerateY = -0.6f;

    LevelBoxTest();
    ~LevelBoxTest() override;

    // Makes `fixture` the current level (as level number `level`) and starts a game.
    void StartLevel(const std::string& fixture, int level = 1);
    // A level piece of the dropper's pool at local `pos`, released at rest.
    Plumora_Level* LevelSpawn(int level, eng::Vec2 pos);
    int WaitReady(int limit = 120) {
        return FramesUntil([this] { return cloud->isReady; }, limit);
    }
    std::vector<Plumora_Level*> LevelPieces();
    std::vector<int> LevelsInBox();

    int restartGameIndex() const override { return gameIndex; }
    bool GetIsCanPlayGame() const override { return canPlay; }
    void AddExpendStep() override { ++expendStepCount; }
    int StepsLeft() const override { return 0; }
    eng::RectTransform* TargetIcon(TargetTranType, int, int) override { return nullptr; }

    int gameIndex = 1;
    bool canPlay = true;
    int expendStepCount = 0;
    eng::Node* cloudNode = nullptr;
    Cloud_Level* cloud = nullptr;
    eng::Node* generatePoint = nullptr;
    eng::Node* handAnchor = nullptr;
    std::map<int, std::string> files;          // level number -> fixture name
    std::vector<std::pair<int, int>> added;    // onAddNewPlumora
    std::vector<Plumora*> dropped;             // onDropPlumora
    std::vector<std::pair<int, int>> credits;  // onCheckPlumoraTarget (level, buff)
    // The prop layers at canvas scale: behind the box container, and two in front of it.
    eng::Node* propBack = nullptr;
    eng::Node* propFront = nullptr;
    eng::Node* propFront2 = nullptr;
    eng::Node* animParent = nullptr;
    std::vector<eng::Subscription> subscriptions;
};

}  // namespace leveltest
