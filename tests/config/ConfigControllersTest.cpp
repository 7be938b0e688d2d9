/*
 * Checks that loaded configuration outlives the scene whose controller loaded it. The tests open
 * headless scenes one after another, pump a load task frame by frame, and then compare addresses
 * rather than values, so a later controller passes only if it holds the very same object. The
 * table tests install a source that counts its calls, which tells a reused load from a repeated
 * one. That source is process-wide state, so the fixture puts the default back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "config/ConfigController.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/Tables.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/task/Task.h"
#include "engine/testing/Headless.h"

namespace {

// Gives the task at most 100 frames, so a load that never ends fails instead of hanging. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void RunToEnd(eng::Task<void> task) {
    for (int i = 0; i < 100 && !task.IsCompleted(); ++i) eng::testing::Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    task.GetResult();
}

class TableControllerTest : public ::testing::Test {
protected:
    // The counting source captures this fixture, so it must be replaced before the fixture is
    // gone, also when a test stops early at a failed ASSERT.
    ~TableControllerTest() override {
        TabrelConfigController::UseTableSource(TabrelConfigController::DefaultAssetsRoot().string(),
                                               TabrelConfigController::DefaultSource());
    }

    // The shipped tables, counting the files read.
    TabrelConfigData::TextSource Counted() {
        return [this, shipped = TabrelConfigData::DefaultSource()](const std::string& path) {
            // Counts calls, so a path the shipped source has no text for would count as well.
            ++reads;
            return shipped(path);
        };
    }

    int reads = 0;
};

TEST_F(TableControllerTest, EveryScenesControllerHoldsTheOneLoadOfItsSource) {
    TabrelConfigController::UseTableSource("counted shipped tables", Counted());
    // Declared outside both scenes so that the address seen in the first can be compared in the
    // second.
    const cfg::TabrelDailyCheckInConfig* shippedCheckIn = nullptr;
    {
        eng::testing::HeadlessScene first;
        // Instance() would create the controller here and spoil the check, hence the variant that
        // only looks.
        EXPECT_EQ(TabrelConfigController::InstanceNotAutoCreate(), nullptr) << "nothing made before the start-up";
        RunToEnd(TabrelConfigController::LoadShared());
        TabrelConfigController* controller = TabrelConfigController::InstanceNotAutoCreate();
        ASSERT_NE(controller, nullptr) << "the load step makes the controller";
        EXPECT_EQ(reads, static_cast<int>(cfg::Tables::kTableCount));
        shippedCheckIn = controller->GetTabrelDailyCheckInConfig();
        ASSERT_NE(shippedCheckIn, nullptr);
        // A check-in table handed over later is this controller's own.
        const std::optional<std::string> calendar = TabrelConfigData::DefaultSource()(
            std::string(TabrelConfigData::kTableFolder) + "tabreldailycheckinconfig");
        ASSERT_TRUE(calendar.has_value());
        // Swaps the table in this controller alone: its pointer changes here, while the next
        // scene's controller must show the shipped one again.
        controller->ResetTabrelDailyCheckInConfig(*calendar);
        EXPECT_NE(controller->GetTabrelDailyCheckInConfig(), shippedCheckIn);
    }
    {
        eng::testing::HeadlessScene second;
        TabrelConfigController* controller = TabrelConfigController::Instance();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->GetTabrelDailyCheckInConfig(), shippedCheckIn)
            << "the shared tables, without the last scene's replacement";
        EXPECT_NE(controller->GetLB_GadgetConfig(), nullptr);
        RunToEnd(TabrelConfigController::LoadShared());
        // The count still stands at one read per table, so the second LoadShared() reused the
        // first result.
        EXPECT_EQ(reads, static_cast<int>(cfg::Tables::kTableCount)) << "read once for the process";
    }
}

TEST_F(TableControllerTest, AnUncachedSourceIsReadAgainWhenSetAgain) {
    eng::testing::HeadlessScene scene;
    TabrelConfigController::UseTableSource("", Counted());
    RunToEnd(TabrelConfigController::LoadShared());
    EXPECT_EQ(reads, static_cast<int>(cfg::Tables::kTableCount));
    TabrelConfigController::UseTableSource("", Counted());
    // Setting a source drops the previous load at once, and nothing is loaded until the next
    // LoadShared().
    EXPECT_EQ(TabrelConfigController::Loaded(), nullptr);
    RunToEnd(TabrelConfigController::LoadShared());
    // The counter is not reset between the loads, so the second full read brings it to twice the
    // table count.
    EXPECT_EQ(reads, 2 * static_cast<int>(cfg::Tables::kTableCount));
}

TEST(SettingsControllerTest, ANewScenesControllerHoldsTheLastLoad) {
    const ConfigData* loaded = nullptr;
    {
        eng::testing::HeadlessScene first;
        RunToEnd(ConfigController::Instance()->Load());
        std::shared_ptr<const ConfigData> kept = ConfigController::Loaded(eng::AssetRegistry::Main());
        ASSERT_NE(kept, nullptr);
        // The shared_ptr ends with this block, so the raw pointer used below relies on
        // ConfigController keeping its own share.
        loaded = kept.get();
        EXPECT_EQ(ConfigController::Instance()->GetGameBaseConfig(), kept->GetGameBaseConfig());
    }
    eng::testing::HeadlessScene second;
    EXPECT_EQ(ConfigController::InstanceNotAutoCreate(), nullptr);
    // No Load() runs in this scene: the new controller has to pick up the earlier data by itself.
    ConfigController* controller = ConfigController::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->GetGameBaseConfig(), nullptr);
    EXPECT_EQ(controller->GetGameBaseConfig(), loaded->GetGameBaseConfig());
    EXPECT_EQ(controller->GetOnlineStartTime(), loaded->GetOnlineStartTime());
}

}  // namespace
