/*
 * Checks how level files turn into FruitEditorLevelData, from raw text to the cached object the
 * manager hands out. The fixture puts a lambda in the manager's static textSource, so a request
 * for a level number is answered from a map of fixture names and the reads are counted by path. A
 * number is read once and then kept, so a test registers its fixture before the first request and
 * uses another number for the next fixture. The last tests leave the files aside and check the
 * cloning of a target, the shared damage objects and the lock list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "LevelTestSupport.h"
#include "engine/testing/Headless.h"
#include "level/Damage.h"
#include "level/ILock.h"
#include "level/LevelFileReader.h"
#include "level/PMLevelDataManager.h"
#include "support/LogCapture.h"

namespace {

using leveltest::LevelFixture;

class LevelFileTest : public ::testing::Test {
protected:
    LevelFileTest() {
        // The lambda holds this, so it must not outlive the fixture; the destructor clears it
        // before the members are destroyed.
        PMLevelDataManager::textSource = [this](const std::string& path) -> std::optional<std::string> {
            // Counted before the lookup, so a read of a missing level counts as well; the check on
            // level 9 depends on that.
            ++reads[path];
            // The number is what follows the last slash: "GameLevelData/8" gives 8. stoi throws if
            // the text there does not start with a number.
            const int level = std::stoi(path.substr(path.rfind('/') + 1));
            auto it = files.find(level);
            if (it == files.end()) return std::nullopt;
            return LevelFixture(it->second);
        };
    }
    ~LevelFileTest() override { PMLevelDataManager::textSource = nullptr; }

    // The fixture is registered before the manager asks for it. The result refers to the manager's
    // own object, and a second call with a number already loaded gets the earlier level, whatever
    // fixture it names.
    const FruitEditorLevelData& Load(const std::string& fixture, int level = 3) {
        files[level] = fixture;
        return PMLevelDataManager::Instance()->GetLevelData(level);
    }

    eng::testing::HeadlessScene scene;
    testsupport::LogCapture log;
    std::map<int, std::string> files;
    std::map<std::string, int> reads;
};

bool IsDefaultLevel(const FruitEditorLevelData& d) { return d == FruitEditorLevelData{}; }

TEST_F(LevelFileTest, DefaultLevelIsAFiftyStepLevelOfFivePiecesOfSkin50001) {
    const FruitEditorLevelData d;
    EXPECT_EQ(d.stepCount, 50);
    EXPECT_EQ(d.gameTime, 0);
    EXPECT_FALSE(d.equipProps.has_value());
    ASSERT_EQ(d.Pipelines.size(), 3u);
    EXPECT_EQ(d.Pipelines[1].pipelineName, "管道二");
    EXPECT_EQ(d.Pipelines[2].PipdlineABName, "管道三模型");
    const std::vector<FruitSetting>* normal = d.Pipelines[0].List(DropMethod::Normal);
    ASSERT_NE(normal, nullptr);
    ASSERT_EQ(normal->size(), 5u);
    EXPECT_EQ((*normal)[4].fruitLevel, 5);
    EXPECT_EQ((*normal)[4].weight, 5);
    // A drop method without a list gives null, not an empty vector, so the result of List must be
    // checked before it is dereferenced.
    EXPECT_EQ(d.Pipelines[0].List(DropMethod::Merge), nullptr);
    ASSERT_EQ(d.targetList.size(), 4u);
    EXPECT_EQ(d.targetList[0], (TargetSetting{true, 50001, 5, TargetTranType::Plumora, -1}));
    EXPECT_EQ(d.targetList[1], (TargetSetting{false, 1006, 1, TargetTranType::MapProp, -1}));
    EXPECT_FALSE(d.targetList[3].IsEnable);
}

TEST_F(LevelFileTest, MissingFileLogsBothLinesAndPlaysTheDefaultLevel) {
    // Level 7 is not in the files map, so the source returns nullopt, which stands for a missing
    // file.
    const FruitEditorLevelData& d = PMLevelDataManager::Instance()->GetLevelData(7);
    EXPECT_TRUE(IsDefaultLevel(d));
    EXPECT_EQ(log.With("当前关卡7").size(), 1u);
    auto missing = log.With("本地没有此关卡7文件，将使用默认文件数据");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].level, eng::LogLevel::Error);
}

// Each present key replaces its whole field; everything else keeps the default level's value.
TEST_F(LevelFileTest, PartialFilesReplaceOnlyTheirFields) {
    struct Case {
        const char* fixture;
        std::function<void(const FruitEditorLevelData&)> check;
    };
    const Case cases[] = {
        {"only_steps",
         [](const FruitEditorLevelData& d) {
             EXPECT_EQ(d.stepCount, 30);
             EXPECT_EQ(d.Pipelines, FruitEditorLevelData{}.Pipelines);
             EXPECT_EQ(d.targetList, FruitEditorLevelData{}.targetList);
         }},
        {"one_drop_normal2",
         [](const FruitEditorLevelData& d) {
             ASSERT_EQ(d.Pipelines.size(), 1u);
             // The map is replaced and not merged: a default count for another method would be
             // gone.
             EXPECT_EQ(d.Pipelines[0].oneDropCount, (std::map<DropMethod, int>{{DropMethod::Normal, 2}}));
             // The record itself starts from its defaults.
             EXPECT_EQ(d.Pipelines[0].dropMethod, std::vector<DropMethod>{DropMethod::Normal});
             EXPECT_EQ(d.Pipelines[0].List(DropMethod::Normal)->size(), 5u);
         }},
        {"time_level",
         [](const FruitEditorLevelData& d) {
             EXPECT_EQ(d.stepCount, 0);
             EXPECT_EQ(d.gameTime, 90);
         }},
    };
    // Each fixture gets its own number, 10 to 12, because a repeated number would return the level
    // cached for an earlier case.
    int level = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        c.check(Load(c.fixture, level++));
    }
}

TEST_F(LevelFileTest, EnumsReadAsNamesNumbersAndNumberTextKeys) {
    const FruitEditorLevelData& d = Load("enums");
    EXPECT_EQ(d.compoundMethod, CompoundMethod::DownLevel);
    const Pipeline& p = d.Pipelines.at(0);
    EXPECT_EQ(p.dropMethod, (std::vector<DropMethod>{DropMethod::Template, DropMethod::Normal}));
    ASSERT_NE(p.List(DropMethod::Template), nullptr);
    EXPECT_EQ(p.List(DropMethod::Template)->at(0).tranType, TargetTranType::Plumora_Buff);
    EXPECT_EQ(p.List(DropMethod::Normal)->at(0).tranType, TargetTranType::Plumora_Buff);
    EXPECT_EQ(p.List(DropMethod::Normal)->at(0).buffId, 2);
    EXPECT_EQ(d.targetList.at(0).TargetsType, TargetTranType::Plumora_Buff);
    EXPECT_EQ(d.targetList.at(1).TargetsType, TargetTranType::MapProp);
    EXPECT_FALSE(d.targetList.at(1).IsEnable);
    ASSERT_TRUE(d.equipProps.has_value());
    const MapProp& prop = d.equipProps->at(0);
    EXPECT_EQ(prop.targetTranType, TargetTranType::MapProp_Plumora);
    EXPECT_EQ(prop.PropPos, (eng::Vec2{-1.5f, 0.5f}));
    ASSERT_TRUE(prop.lockRopeMapData.has_value());
    EXPECT_EQ(prop.lockRopeMapData->targetUnlockCount, 3);
    EXPECT_EQ(prop.lockRopeMapData->targetPropId, 50001);
    EXPECT_FALSE(prop.balloonMapData.has_value());
    // Unknown keys ("FruitLevel" at the top, "colour" in an entry, "w" in a vector) change nothing.
    EXPECT_EQ(d.stepCount, 50);
}

TEST_F(LevelFileTest, RewardModeFromNumberOrName) {
    PMLevelDataManager* levels = PMLevelDataManager::Instance();
    EXPECT_FALSE(levels->GetIsRewardMode());
    Load("reward_number", 4);
    EXPECT_TRUE(levels->GetIsRewardMode());
    // The mode follows the level requested last: level 5 turns it off again after level 4 turned
    // it on.
    Load("only_steps", 5);
    EXPECT_FALSE(levels->GetIsRewardMode());
    Load("reward_name", 6);
    EXPECT_TRUE(levels->GetIsRewardMode());
}

TEST_F(LevelFileTest, UnreadableFilesGiveTheDefaultLevelWithAnError) {
    struct Case {
        const char* fixture;
        const char* logged;  // part of the error line; null for none
    };
    const Case cases[] = {{"broken", "not well-formed JSON"},
                          {"unfit", "level.stepCount: expected a number"},
                          {"unknown_enum", "level.compoundMethod: no value 7"},
                          {"null", nullptr}};
    int level = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // The log runs on through all cases, so only lines added after this point belong to the
        // current one.
        const std::size_t before = log.Lines().size();
        EXPECT_TRUE(IsDefaultLevel(Load(c.fixture, level++)));
        int errors = 0;
        for (std::size_t i = before; i < log.Lines().size(); ++i)
            if (log.Lines()[i].level == eng::LogLevel::Error) {
                ++errors;
                if (c.logged) {
                    EXPECT_NE(log.Lines()[i].text.find(c.logged), std::string::npos) << log.Lines()[i].text;
                }
            }
        // Exactly one error is wanted where a text is given. The "null" fixture must log no error
        // and still give the default level.
        EXPECT_EQ(errors, c.logged ? 1 : 0);
    }
}

TEST_F(LevelFileTest, ALevelIsReadOnceAndAnnouncedEveryTime) {
    const FruitEditorLevelData& first = Load("only_steps", 8);
    const FruitEditorLevelData& second = PMLevelDataManager::Instance()->GetLevelData(8);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(reads["GameLevelData/8"], 1);
    // One read but two announcements: the line is logged on each request, also when the level
    // comes from the cache.
    EXPECT_EQ(log.With("当前关卡8").size(), 2u);
    // A missing level is cached too.
    PMLevelDataManager::Instance()->GetLevelData(9);
    PMLevelDataManager::Instance()->GetLevelData(9);
    EXPECT_EQ(reads["GameLevelData/9"], 1);
}

TEST_F(LevelFileTest, ShippedLevelFilesAreReadThroughTheResources) {
    // With no text source set, the manager reads through the resources, so this test depends on
    // the real file of level 1.
    PMLevelDataManager::textSource = nullptr;
    const FruitEditorLevelData& d = PMLevelDataManager::Instance()->GetLevelData(1);
    EXPECT_TRUE(log.With("本地没有此关卡1文件").empty());
    EXPECT_FALSE(IsDefaultLevel(d));
    EXPECT_NE(d.SelectedPipeline(), nullptr);
}

TEST(TargetSettingTest, CloneKeepsEveryFieldOfABuffTarget) {
    const TargetSetting t{true, 1003, 4, TargetTranType::Plumora_Buff, 2};
    EXPECT_EQ(t.Clone(), t);
    // Checked apart from the comparison above, which would not notice a lost buffeId if operator==
    // left that field out.
    EXPECT_EQ(t.Clone().buffeId, 2);
}

TEST(DamageTest, SharedInstancesAndSetValue) {
    eng::testing::HeadlessScene scene;
    EXPECT_EQ(Damage::one().damage, 1);
    EXPECT_EQ(Damage::max().damage, 9999);
    EXPECT_EQ(Damage::max().impactForce, 0);
    eng::Node* source = eng::Node::Create("bomb");
    Damage& temp = Damage::GetTempDamage();
    EXPECT_EQ(&temp, &Damage::GetTempDamage());
    temp.SetValue(1, 100, source);
    EXPECT_EQ(temp.trans_DamageSource.Get(), source);
    // The object is shared and still carries the force 100 and the source from the call before; a
    // call with damage alone has to reset both.
    temp.SetValue(3);
    EXPECT_EQ(temp.damage, 3);
    EXPECT_EQ(temp.impactForce, 0);
    EXPECT_EQ(temp.trans_DamageSource.Get(), nullptr);
}

TEST(LockTest, LocksAreAListOnlyTheirOwnersRemove) {
    eng::testing::HeadlessScene scene;
    struct Target : ILock {};
    Target target;
    eng::Node* a = eng::Node::Create("copterA");
    eng::Node* b = eng::Node::Create("copterB");
    eng::Node* stranger = eng::Node::Create("stranger");
    EXPECT_TRUE(target.GetAllLock().empty());
    target.AddLock(a);
    target.AddLock(b);
    target.AddLock(a);
    target.RemoveLock(stranger);
    EXPECT_EQ(target.GetAllLock().size(), 3u);
    // The list is a, b, a here, since a repeated lock is kept and a stranger's removal does
    // nothing. One call removes only the first a, which leaves b, a, so the node that locked twice
    // still holds one lock.
    target.RemoveLock(a);
    ASSERT_EQ(target.GetAllLock().size(), 2u);
    EXPECT_EQ(target.GetAllLock()[0].Get(), b);
    EXPECT_EQ(target.GetAllLock()[1].Get(), a);
}

}  // namespace
