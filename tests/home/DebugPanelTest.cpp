/*
 * Starts the app with a stored user name and works the debug window as a tester would: Enter types
 * a text into a named input and presses the button that reads it, and the tests then look at the
 * tip, the saved record, the time scale or the event log. Launch must come first, because GM finds
 * the window only once start-up has run. Durations are given in frames, with 60 frames to the
 * second.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/cfg/TableClasses.h"
#include "engine/platform/ProcessRestart.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "home/BuildAreaManager.h"
#include "home/HomeEntries.h"
#include "home/Pane_GM.h"
#include "play/Img_loseCtr.h"
#include "play/Panel_MainGame.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "services/PlumoraEvent.h"
#include "support/StartupTestSupport.h"
#include "ui/UIManager.h"

namespace {

class DebugPanelTest : public startuptest::StartupTest {
protected:
    ~DebugPanelTest() override {
        HomeEntries::Clear();
        // The handler and the time scale are set through static calls and outlive the fixture; the
        // last test's handler also refers to a local counter, so it must not stay installed.
        eng::ProcessRestart::SetHandler(nullptr);
        eng::Time::SetTimeScale(1);
    }
    // Returns void because the fatal ASSERT macros leave the enclosing function with a plain
    // return; they end Launch, not the test that called it.
    void Launch() {
        store().SetString("UserName", "Dev");
        Build(true);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(2);
        ASSERT_NE(GM(), nullptr);
    }
    Pane_GM* GM() { return UIManager::Instance()->GetWindow<Pane_GM>(); }
    void Enter(const char* input, const std::string& text, const char* button) {
        GM()->SetInput(input, text);
        GM()->Press(button);
    }
};

TEST(DebugPanelInputTest, OnlyAWholeNumberIsANumber) {
    struct Case {
        const char* text;
        std::optional<int> whole;
    };
    // Blanks around the number and one sign are accepted, but all the remaining text must be
    // digits, so 12a and 1.5 give nothing. 99999999999 does not fit a 32-bit int and is refused
    // instead of wrapping.
    const Case cases[] = {{"12", 12},
                          {" 7 ", 7},
                          {"+3", 3},
                          {"-4", -4},
                          {"", std::nullopt},
                          {"12a", std::nullopt},
                          {"1.5", std::nullopt},
                          {"0x10", std::nullopt},
                          {"99999999999", std::nullopt},
                          {"1; DROP", std::nullopt},
                          {"--1", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(Pane_GM::ReadWhole(c.text), c.whole) << c.text;
    EXPECT_EQ(Pane_GM::ReadNumber("2.5"), 2.5);
    EXPECT_EQ(Pane_GM::ReadNumber("nan"), std::nullopt);
    EXPECT_EQ(Pane_GM::ReadNumber("inf"), std::nullopt);
    // 1e400 is above the largest double, about 1.8e308, and must not come back as infinity.
    EXPECT_EQ(Pane_GM::ReadNumber("1e400"), std::nullopt);
}

TEST_F(DebugPanelTest, TheStageInputIsCheckedAgainstTheBuildingsStages) {
    Launch();
    BuildAreaManager* model = BuildAreaManager::Instance();
    const int max = model->currentbuildingItem->MaxProcess;
    // Stages count from 0, so MaxProcess itself is the first value refused: with 5 stages, 5
    // brings the tip for 0~4 and 4 is taken.
    Enter("JumpBuildProcessInput", std::to_string(max), "JumpBuildProcessBtn");
    EXPECT_TRUE(GM()->IsTipShown());
    EXPECT_EQ(GM()->TipText(), "请输入【0~" + std::to_string(max - 1) + "】之间的进度值");
    EXPECT_EQ(model->currentBuildingProcess(), 0);

    Enter("JumpBuildProcessInput", std::to_string(max - 1), "JumpBuildProcessBtn");
    EXPECT_EQ(model->currentBuildingProcess(), max - 1);
    EXPECT_NE(
        store().GetString("playerSave_PlayerData", "").find("\"currentBuildingProcess\":" + std::to_string(max - 1)),
        std::string::npos)
        << "saved";
}

TEST_F(DebugPanelTest, ASecondRefusedInputOnlyChangesTheTipsText) {
    Launch();
    Enter("ChangeGameSpeedInput", "0", "ChangeGameSpeedBtn");
    EXPECT_EQ(GM()->TipText(), "请输入大于0的浮点值");
    Frames(30);
    Enter("JumpBuildIdInput", "1", "JumpBuildIdBtn");
    EXPECT_NE(GM()->TipText().find("之间的id值"), std::string::npos);
    // 61 frames have now passed since the first tip and 31 since the second text. Had the second
    // refusal restarted the time, the tip would stay until frame 90 and still be shown here.
    Frames(31);
    EXPECT_FALSE(GM()->IsTipShown()) << "gone one second after it first appeared";
}

TEST_F(DebugPanelTest, TheGameSpeedTakesOnlyAPositiveNumber) {
    Launch();
    for (const char* refused : {"0", "-1", "fast"}) {
        Enter("ChangeGameSpeedInput", refused, "ChangeGameSpeedBtn");
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1) << refused;
    }
    Enter("ChangeGameSpeedInput", "2.5", "ChangeGameSpeedBtn");
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 2.5f);
}

TEST_F(DebugPanelTest, CurrenciesScoreAndCheckpointTakeTheTypedNumbers) {
    Launch();
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    Enter("GetGoldInput", "1234", "GetGoldBtn");
    Enter("GetStarInput", "77", "GetStarBtn");
    EXPECT_EQ(record->gold(), 1234);
    EXPECT_EQ(record->star(), 77);
    Enter("GetGoldInput", "lots", "GetGoldBtn");
    EXPECT_EQ(record->gold(), 1234) << "a text that is not a number changes nothing";
    // The score is read first because the typed 50 is added to whatever it is.
    const int score = GlobalDataManager::Instance()->score();
    Enter("AddScoreInput", "50", "AddScoreBtn");
    EXPECT_EQ(GlobalDataManager::Instance()->score(), score + 50);
    Enter("LevelChangeInput", "9", "LevelChangeBtn");
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 9);
}

TEST_F(DebugPanelTest, EventsAreLoggedOnlyWhileThePanelIsShownAndLastTenSeconds) {
    Launch();
    Frames(10 * 60 + 5);
    ASSERT_EQ(GM()->LogLineCount(), 0) << "the start-up's events are gone";
    PlumoraEvent::ShopPage_Normal();
    EXPECT_EQ(GM()->LogLineCount(), 1);
    Frames(10 * 60 + 5);
    EXPECT_EQ(GM()->LogLineCount(), 0);
    // The log is already empty here, so the 0 after the next event can only mean that the hidden
    // panel did not record it.
    GM()->Press("btn_Hide");
    PlumoraEvent::ShopPage_Normal();
    EXPECT_EQ(GM()->LogLineCount(), 0);
}

TEST_F(DebugPanelTest, TheLoseLineSwitchTwiceLeavesItAsItWas) {
    Launch();
    Panel_MainGame* game = UIManager::Instance()->ShowWindow<Panel_MainGame>();
    Frames(2);
    ASSERT_NE(game, nullptr);
    eng::Node* line = game->img_LoseCtr.Get() ? game->img_LoseCtr->GetNode() : nullptr;
    ASSERT_NE(line, nullptr);
    const bool before = line->ActiveSelf();
    GM()->Press("btn_HideLoseLine");
    EXPECT_NE(line->ActiveSelf(), before);
    GM()->Press("btn_HideLoseLine");
    EXPECT_EQ(line->ActiveSelf(), before);
}

TEST_F(DebugPanelTest, TheSwitchTogglesThePanelAndClearingDataStartsAgain) {
    Launch();
    EXPECT_FALSE(GM()->IsPanelShown());
    GM()->Press("GMBtn");
    EXPECT_TRUE(GM()->IsPanelShown());
    GM()->Press("GMPanel");
    EXPECT_FALSE(GM()->IsPanelShown());

    int restarts = 0;
    eng::ProcessRestart::SetHandler([&restarts] {
        ++restarts;
        return true;
    });
    GM()->Press("ClearDataBtn");
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(store().HasKey("UserName"));
    EXPECT_FALSE(store().HasKey("playerSave_PlayerData"));
}

}  // namespace
