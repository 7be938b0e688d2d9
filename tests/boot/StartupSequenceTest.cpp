#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "app/AnimatorOverCallMgr.h"
#include "app/GameManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "app/ZelmorDebug.h"
#include "config/ConfigController.h"
#include "config/ExcelDataMgr.h"
#include "config/TabrelConfigController.h"
#include "duel/AIManager.h"
#include "duel/Panel_OnlineMatch.h"
#include "engine/platform/services/AnalyticsService.h"
#include "home/GuideHandMgr.h"
#include "home/Pane_GM.h"
#include "home/Panel_BuildAreaBG.h"
#include "home/Panel_EditName.h"
#include "home/Panel_GuideBuild.h"
#include "home/Panel_Welcome.h"
#include "level/BuffManager.h"
#include "level/LevelModeItemMgr.h"
#include "play/PMMergeTipHelper.h"
#include "play/Panel_Lose.h"
#include "play/Panel_MainGame.h"
#include "play/ParticleManager.h"
#include "play/SkinLoadHelper.h"
#include "player/GlobalDataManager.h"
#include "player/ItemFlightAniManager.h"
#include "player/ItemManager.h"
#include "player/MonthCardMgr.h"
#include "player/PlayerSaveHelper.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_LevelManager.h"
#include "player/PlayerSave_PMEventMgr.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/PlayerSave_SettingManager.h"
#include "ranking/RankManager.h"
#include "services/PMSDKManager.h"
#include "support/StartupTestSupport.h"
#include "ui/RedPointNotify.h"
#include "ui/UIManager.h"

namespace startuptest {
namespace {

using Vorn::ERedPointItem;
using Vorn::RedPointNotify;

// Whether a manager exists, by the step that initialises it, in the order the start-up brings them up.
// A manager that an earlier one subscribes to while it initialises may come up with it (`early`).
struct ManagerProbe {
    const char* step;
    std::function<bool()> exists;
    bool early = false;
};
template <class T>
ManagerProbe Probe(const char* step, bool early = false) {
    return {step, [] { return T::InstanceNotAutoCreate() != nullptr; }, early};
}

const std::vector<ManagerProbe>& ManagerOrder() {
    static const std::vector<ManagerProbe> order = {
        Probe<GameManager>("GameManager.Init"),
        Probe<GlobalDataManager>("GlobalDataManager.Init"),
        Probe<RankManager>("RankManager.Init"),
        Probe<AIManager>("AIManager.Init"),
        Probe<PlayerSaveHelper>("PlayerSaveHelper.Init"),
        Probe<PlayerSave_ActivityManager>("PlayerSave_ActivityManager.Init"),
        Probe<PlayerSave_LevelManager>("PlayerSave_LevelManager.Init"),
        // The activity manager's level-unlock badge asks the player record which packs are owned, and the
        // player record's manager subscribes to the score manager's daily refresh.
        Probe<PlayerSave_PlayerDataManager>("PlayerSave_PlayerDataManager.Init", true),
        Probe<PlayerSave_ScoreManager>("PlayerSave_ScoreManager.Init", true),
        Probe<PlayerSave_SettingManager>("PlayerSave_SettingManager.Init"),
        Probe<PlayerSave_PMEventMgr>("PlayerSave_PMEventMgr.Init"),
        Probe<SkinLoadHelper>("SkinLoadHelper.Init"),
        Probe<AnimatorOverCallMgr>("AnimatorOverCallMgr.Init"),
        Probe<PMSDKManager>("PMSDKManager.Init"),
        Probe<ParticleManager>("ParticleManager.InitData"),
        Probe<PMMergeTipHelper>("PMMergeTipHelper.Init"),
        Probe<GuideHandMgr>("GuideHandMgr.InitData"),
        Probe<ItemManager>("ItemManager.Init"),
        Probe<ItemFlightAniManager>("ItemFlightAniManager.Init"),
        Probe<BuffManager>("BuffManager.Init"),
        Probe<LevelModeItemMgr>("LevelModeItemMgr.Init"),
        Probe<MonthCardMgr>("MonthCardMgr.Init"),
        Probe<SoundManager>("SoundManager.PlayDefaultBGM"),
        Probe<UIManager>("UIManager.Init"),
    };
    return order;
}

std::vector<std::string> ShownOrder(std::vector<BaseWindow*>& shown) {
    std::vector<std::string> names;
    for (BaseWindow* w : shown) names.push_back(w->GetWindowClass().name);
    return names;
}

}  // namespace

TEST_F(StartupTest, StepsRunInTheirFixedOrderWithConfigurationBeforeAnyManagerAndTheBarInSteps) {
    Build(true);
    app->targetFrameRate = 45;
    std::vector<std::string> problems;
    std::vector<float> barAtStep;
    onStep = [&](int, const std::string& name) {
        // Configuration is complete before the first manager comes up.
        if (name == "GameManager.Init") {
            if (!ConfigController::Instance()->GetAnimationCurConfig())
                problems.push_back("settings assets not loaded");
            if (!ExcelDataMgr::Instance()->Config()) problems.push_back("packed table file not loaded");
            if (!TabrelConfigController::Instance()->GetSoundConfig()) problems.push_back("tables not loaded");
        }
        // Each manager exists once its step is done, and none of the later ones exists yet.
        const auto& order = ManagerOrder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (name != order[i].step) continue;
            if (!order[i].exists()) problems.push_back(name + ": manager missing");
            for (std::size_t j = i + 1; j < order.size(); ++j)
                if (!order[j].early && order[j].exists())
                    problems.push_back(std::string(order[j].step) + " came before " + name);
        }
        if (name.rfind("Bar ", 0) == 0) barAtStep.push_back(app->softLoadingObj->gLoadBar->GetValue());
    };
    int frames = RunStartup();
    ASSERT_TRUE(app->Finished()) << app->FailedReason();
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].number, steps[i - 1].number) << steps[i].name;
    EXPECT_EQ(steps.back().number, AppInit::kStepCount);
    EXPECT_GT(frames, 3);

    // 0.1 at once; every later value is a slide that has only just begun when the step reports.
    ASSERT_EQ(barAtStep.size(), 8u);
    EXPECT_FLOAT_EQ(barAtStep[0], 0.1f);
    for (std::size_t i = 1; i < barAtStep.size(); ++i) EXPECT_LT(barAtStep[i], 1.0f);
    // The canvas is gone, and the last slide still ends at 1.0 a second later.
    EXPECT_FALSE(app->softLoadingObj->GetNode()->ActiveSelf());
    Frames(70);
    EXPECT_NEAR(app->softLoadingObj->gLoadBar->GetValue(), 1.0f, 1e-4f);

    EXPECT_EQ(scene->scene().targetFrameRate, 45);
    analytics->AnswerDependencies(eng::DependencyStatus::Available);
    Frames(2);
    EXPECT_EQ(CountSent("fb_mobile_activate_app"), 1);
    EXPECT_EQ(CountSent("F_Loading_1"), 1);
}

// Forty table files and a dozen effect templates cost milliseconds; a frame per file stretched the
// start-up over half a second.
TEST_F(StartupTest, TablesAndEffectsLoadWithoutWaitingAFramePerFile) {
    Build(false);
    std::map<std::string, std::int64_t> frameAt;
    onStep = [&](int, const std::string& name) { frameAt[name] = scene->scene().frameCount; };
    int frames = RunStartup();
    ASSERT_TRUE(app->Finished()) << app->FailedReason();
    EXPECT_LE(frameAt.at("TabrelConfigController.InitData") - frameAt.at("ExcelDataMgr.InitData"), 3);
    EXPECT_LE(frameAt.at("ParticleManager.InitData") - frameAt.at("PMSDKManager.Init"), 2);
    EXPECT_LT(frames, 60);
    // The tables arrived whole and the effect pools exist.
    EXPECT_TRUE(TabrelConfigController::Instance()->GetSoundConfig());
    EXPECT_TRUE(ParticleManager::Instance()->IsReady());
}

TEST_F(StartupTest, TheSavedNameDecidesTheFirstWindow) {
    struct Case {
        const char* name;  // null: never saved
        std::vector<std::string> shown;
        int badge;
    };
    const std::vector<Case> cases = {
        {nullptr, {"Panel_BuildAreaBG", "Panel_MainGame", "Panel_EditName"}, 3},
        {"", {"Panel_BuildAreaBG", "Panel_MainGame", "Panel_EditName"}, 3},
        {"Mira", {"Panel_BuildAreaBG", "Panel_Welcome"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(none)");
        Restart();
        if (c.name) store().SetString("UserName", c.name);
        RedPointNotify::SetMark(ERedPointItem::BabyGoHome, 2);
        std::vector<BaseWindow*> shown;
        bool gameRunningAtEditName = false;
        eng::Subscription watch;
        onStep = [&](int, const std::string& name) {
            if (name == "UIManager.Init")
                watch =
                    UIManager::Instance()->onWindowShowImmediate.Subscribe([&](BaseWindow* w) { shown.push_back(w); });
            if (name == "Show Panel_EditName") gameRunningAtEditName = GameManager::Instance()->isAnyMainGameRuning();
        };
        Build();
        RunStartup();
        ASSERT_TRUE(app->Finished()) << app->FailedReason();
        EXPECT_EQ(ShownOrder(shown), c.shown);
        EXPECT_EQ(RedPointNotify::GetCount(ERedPointItem::BabyGoHome), c.badge);
        UIManager* ui = UIManager::Instance();
        bool newPlayer = c.shown.size() == 3;
        EXPECT_EQ(ui->IsWindowShown<Panel_MainGame>(), newPlayer);
        EXPECT_EQ(ui->IsWindowShown<Panel_Welcome>(), !newPlayer);
        // The classic game counts as running while the name editor covers it; home does not.
        EXPECT_EQ(GameManager::Instance()->isAnyMainGameRuning(), newPlayer);
        EXPECT_EQ(gameRunningAtEditName, newPlayer);
        EXPECT_EQ(ui->GetCurrentTopWindow()->GetWindowClass().name, c.shown.back());
        onStep = nullptr;
    }
}

TEST_F(StartupTest, GuideWindowIsPreloadedOnlyWhileTheGuideIsPending) {
    for (bool pending : {true, false}) {
        SCOPED_TRACE(pending);
        Restart();
        onStep = [pending](int, const std::string& name) {
            if (name == "PlayerSave_PlayerDataManager.Init")
                PlayerSave_PlayerDataManager::Instance()->isGuideBuild(pending);
        };
        Build();
        RunStartup();
        ASSERT_TRUE(app->Finished()) << app->FailedReason();
        UIManager* ui = UIManager::Instance();
        EXPECT_EQ(ui->GetWindow<Panel_GuideBuild>() != nullptr, pending);
        EXPECT_FALSE(ui->IsWindowShown<Panel_GuideBuild>());
        // Pre-loaded windows exist and stay hidden.
        ASSERT_NE(ui->GetWindow<Panel_Lose>(), nullptr);
        EXPECT_FALSE(ui->IsWindowShown<Panel_Lose>());
        EXPECT_FALSE(ui->GetWindow<Panel_OnlineMatch>()->GetNode()->ActiveSelf());
        onStep = nullptr;
    }
}

TEST_F(StartupTest, DebugSwitchShowsTheDebugPanelFirstAndOffSilencesTheLog) {
    // On: the debug panel is shown before the backdrop and the first window, and the log keeps writing.
    Build(true);
    std::vector<BaseWindow*> shown;
    eng::Subscription watch;
    onStep = [&](int, const std::string& name) {
        if (name == "UIManager.Init")
            watch = UIManager::Instance()->onWindowShowImmediate.Subscribe([&](BaseWindow* w) { shown.push_back(w); });
    };
    RunStartup();
    ASSERT_TRUE(app->Finished());
    EXPECT_EQ(ShownOrder(shown),
              (std::vector<std::string>{"Pane_GM", "Panel_BuildAreaBG", "Panel_MainGame", "Panel_EditName"}));
    EXPECT_TRUE(eng::Log::Enabled());
    watch.Release();

    // Off: not a single line of any level after the second step, and no debug panel.
    Restart();
    std::size_t linesAtSwitch = 0;
    onStep = [&](int n, const std::string&) {
        if (n == 2) linesAtSwitch = logs.size();
    };
    Build(false);
    RunStartup();
    ASSERT_TRUE(app->Finished());
    EXPECT_FALSE(eng::Log::Enabled());
    ZelmorDebug::LogError("after the start-up");
    EXPECT_EQ(logs.size(), linesAtSwitch);
    EXPECT_EQ(UIManager::Instance()->GetWindow<Pane_GM>(), nullptr);
}

TEST_F(StartupTest, SavedMusicSwitchDecidesWhetherTheDefaultMusicPlaysAtSevenTenths) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        Restart();
        if (!musicOn) store().SetInt("BgMusic", 0);
        store().SetInt("EffectMusic", musicOn ? 1 : 0);
        // A named player starts at home; a new one goes straight into a game with its own music.
        store().SetString("UserName", "Listener");
        Build();
        RunStartup();
        ASSERT_TRUE(app->Finished()) << app->FailedReason();
        SoundManager* sound = SoundManager::Instance();
        // The table's default music is assigned either way; only the switch decides whether it sounds.
        ASSERT_TRUE(sound->m_BGM->clip);
        EXPECT_EQ(sound->m_BGM->clip->GetName(), "bgm_main");
        EXPECT_EQ(sound->IsBGMPlayingWith("bgm_main"), musicOn);
        EXPECT_FLOAT_EQ(sound->m_BGM->GetVolume(), musicOn ? AppInit::kBGMVolume : 1.0f);
        EXPECT_EQ(audio->IsMusicPlaying(), musicOn);
        if (musicOn) {
            EXPECT_FLOAT_EQ(audio->MusicVolume(), AppInit::kBGMVolume);
        }
        EXPECT_EQ(GlobalDataManager::Instance()->bgMusic(), musicOn);
        EXPECT_EQ(GlobalDataManager::Instance()->effectMusic(), musicOn);
        EXPECT_EQ(sound->PlaySound2D("sfx_drop"), musicOn);
    }
}

TEST_F(StartupTest, EachLaunchHasItsOwnIdOfThirtySixCharacters) {
    const std::regex format("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    std::set<std::string> ids;
    for (int launch = 0; launch < 2; ++launch) {
        Restart();
        std::string before = "unset";
        onStep = [&](int n, const std::string&) {
            if (n == 2) before = AppInit::AppOpenID;
        };
        Build();
        RunStartup();
        ASSERT_TRUE(app->Finished());
        const std::string& id = AppInit::AppOpenID;
        EXPECT_TRUE(before.empty()) << "set before its step: " << before;
        ASSERT_EQ(id.size(), 36u);
        EXPECT_TRUE(std::regex_match(id, format)) << id;
        for (std::size_t at : {9u, 14u, 19u, 24u}) EXPECT_EQ(id[at - 1], '-');
        ids.insert(id);
        onStep = nullptr;
    }
    EXPECT_EQ(ids.size(), 2u);
}

TEST_F(StartupTest, ABrokenTableStopsTheStartUpWithTheLoadingCanvasUp) {
    OverrideTable("lb_itemconfig", R"([{"id": "not a number"}])");
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        Restart();
        Build(debug);
        ::testing::internal::CaptureStderr();
        int frames = RunStartup(300);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_LT(frames, 300);
        EXPECT_EQ(app->FailedStep(), 8) << app->FailedReason();
        EXPECT_FALSE(app->Finished());
        Frames(30);
        // Nothing after the failed step ran: no manager, no window manager, no window.
        EXPECT_EQ(GameManager::InstanceNotAutoCreate(), nullptr);
        EXPECT_EQ(UIManager::InstanceNotAutoCreate(), nullptr);
        EXPECT_TRUE(app->softLoadingObj->GetNode()->ActiveInHierarchy());
        EXPECT_FLOAT_EQ(app->softLoadingObj->gLoadBar->GetValue(), 0.1f);
        EXPECT_EQ(StepNames().back(), "ExcelDataMgr.InitData");
        // The failure is never silent: the log has it, or stderr when the log is off.
        const std::string line = "start-up stopped at step 8 (TabrelConfigController.InitData)";
        if (debug) {
            EXPECT_TRUE(Logged(line));
            EXPECT_EQ(err.find(line), std::string::npos);
        } else {
            EXPECT_NE(err.find(line), std::string::npos) << err;
        }
    }
}

}  // namespace startuptest
