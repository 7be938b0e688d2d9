#include "boot/AppInit.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <locale>
#include <typeinfo>
#include <utility>

#include "app/AnimatorOverCallMgr.h"
#include "app/GameManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "app/ZelmorDebug.h"
#include "app/ZelmorStopwatch.h"
#include "boot/Boot.h"
#include "config/ConfigController.h"
#include "config/ExcelDataMgr.h"
#include "config/ShopTables.h"
#include "config/TableErrors.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/Tables.h"
#include "duel/AIManager.h"
#include "duel/PMRumoMgr.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/Panel_OnlineMergePM.h"
#include "duel/Panel_OnlineOver.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "home/BuildResLoadHelper.h"
#include "home/GuideHandMgr.h"
#include "home/Pane_GM.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_BuildAreaBG.h"
#include "home/Panel_EditName.h"
#include "home/Panel_GuideBuild.h"
#include "home/Panel_Rating.h"
#include "home/Panel_Welcome.h"
#include "level/BuffLoadHelper.h"
#include "level/BuffManager.h"
#include "level/LevelModeItemLoadHelper.h"
#include "level/LevelModeItemMgr.h"
#include "level/Panel_Lose_Level.h"
#include "play/PMMergeTipHelper.h"
#include "play/Panel_Lose.h"
#include "play/Panel_MainGame.h"
#include "play/Panel_PMMergeTip.h"
#include "play/ParticleManager.h"
#include "play/PlayHooks.h"
#include "play/SkinLoadHelper.h"
#include "play/templates/PlayTemplates.h"
#include "player/GlobalDataManager.h"
#include "player/ItemFlightAniManager.h"
#include "player/ItemManager.h"
#include "player/MonthCardMgr.h"
#include "player/Panel_DailyReward.h"
#include "player/Panel_MonthCardUnlock.h"
#include "player/PlayerSaveHelper.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_LevelManager.h"
#include "level/templates/LevelTemplates.h"
#include "player/PlayerSave_PMEventMgr.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/PlayerSave_SettingManager.h"
#include "ranking/Panel_Rank.h"
#include "ranking/RankManager.h"
#include "services/AttributionSdkManager.h"
#include "services/BasicEvent.h"
#include "services/PlumoraEvent.h"
#include "services/ServicesStartup.h"
#include "ui/Panel_Waiting.h"
#include "ui/RedPointNotify.h"
#include "ui/UIManager.h"
#include "ui/UIResourceDefine.h"

namespace {

// The generated tables, all in one frame (a few milliseconds of work), then linked and handed over together.
eng::Task<void> LoadTables() {
    TabrelConfigController& controller = TabrelConfigController::Instance();
    auto tables = std::make_unique<cfg::Tables>();
    for (std::size_t i = 0; i < cfg::Tables::kTableCount; ++i)
        tables->LoadTable(i, controller.loader(std::string(cfg::Tables::FileName(i))));
    co_await eng::NextFrame();
    tables->Resolve();
    if (const cfg::LB_GadgetConfig* gadgets = tables->LB_GadgetConfig()) cfg::CheckGadgetIds(*gadgets);
    controller.Adopt(*tables);
    // The piece, effect and skin templates; the skin ones are made from the skin table just loaded.
    RegisterPlayTemplates();
    RegisterLevelTemplates();
}

template <class T>
eng::Task<void> PreLoad() {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    (void)co_await ui->PreLoadWindowAsync<T>();
}

template <class T>
void Initialise() {
    if (T* t = T::Instance()) t->Init();
}

std::string Describe(const std::exception& e) {
    std::string text = e.what();
    if (auto* table = dynamic_cast<const cfg::TableFormatError*>(&e); table && !table->Detail().empty())
        text = text.empty() ? table->Detail() : text + " (" + table->Detail() + ")";
    if (text.empty()) text = typeid(e).name();
    return text;
}

std::string Describe(const std::exception_ptr& p) {
    try {
        std::rethrow_exception(p);
    } catch (const std::exception& e) {
        return Describe(e);
    } catch (...) {
        return "unknown error";
    }
}

std::string BarName(float v) { return eng::Format("Bar {0}", v); }

}  // namespace

// Steps that await: start the task, wait for it, stop the routine when it failed.
#define APP_AWAIT(step, name, expr)                                                     \
    {                                                                                   \
        auto task_ = me->Begin(step, name, [&]() -> eng::Task<void> { return expr; }); \
        if (!task_) co_return;                                                          \
        /* named: g++ 12 destroys a braced temporary in a co_yield twice */            \
        eng::YieldInstruction wait_{eng::WaitForTask{task_}};                           \
        co_yield std::move(wait_);                                                      \
        if (!me->End(step, name, *task_)) co_return;                                    \
    }
#define APP_DO(step, name, body) \
    if (!me->Do(step, name, [&] body)) co_return;

AppInit* AppInit::BuildFirstScene(bool isDebug, int targetFrameRate) {
    Boot::InstallLinks();
    auto& excluded = UIResourceDefine::excludeTagsForUIRoot;
    if (std::find(excluded.begin(), excluded.end(), Canvas_FirstLoading::kTag) == excluded.end())
        excluded.push_back(Canvas_FirstLoading::kTag);
    // The atlases decode on worker threads while the first frames and the configuration loads run.
    for (const char* folder : {"Atlas", "Textures"}) ResourceManager::BuiltInResources().PrefetchTextures(folder);
    Canvas_FirstLoading* loading = Canvas_FirstLoading::Build();
    eng::Node* node = eng::Node::Create("AppInit");
    auto* app = node->AddComponent<AppInit>();
    app->isDebug = isDebug;
    app->targetFrameRate = targetFrameRate;
    app->softLoadingObj = eng::Handle<Canvas_FirstLoading>(loading);
    return app;
}

void AppInit::Awake() { IsDestroy = false; }

void AppInit::OnDestroy() { IsDestroy = true; }

void AppInit::Start() {
    if (started_) return;
    started_ = true;
    StartRoutine(StartRoutineSteps(eng::Handle<AppInit>(this)));
}

void AppInit::Fail(int step, const std::string& name, const std::string& reason) {
    failedStep_ = step;
    failedReason_ = name + ": " + reason;
    std::string line = eng::Format("AppInit: start-up stopped at step {0} ({1}): {2}", step, name, reason);
    // With the log switched off the failure would leave no trace at all.
    if (eng::Log::Enabled())
        ZelmorDebug::LogError(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

bool AppInit::Do(int step, const std::string& name, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Fail(step, name, Describe(e));
        return false;
    } catch (...) {
        Fail(step, name, "unknown error");
        return false;
    }
    Report(step, name);
    return true;
}

std::shared_ptr<eng::Task<void>> AppInit::Begin(int step, const std::string& name,
                                               const std::function<eng::Task<void>()>& call) {
    try {
        return std::make_shared<eng::Task<void>>(call());
    } catch (const std::exception& e) {
        Fail(step, name, Describe(e));
    } catch (...) {
        Fail(step, name, "unknown error");
    }
    return nullptr;
}

bool AppInit::End(int step, const std::string& name, eng::Task<void>& task) {
    if (task.IsFaulted()) {
        try {
            task.GetResult();
        } catch (...) {
            Fail(step, name, Describe(std::current_exception()));
        }
        return false;
    }
    Report(step, name);
    return true;
}

void AppInit::MoveBar(float value, bool slide) {
    Canvas_FirstLoading* canvas = softLoadingObj.Get();
    if (GLoadBar* bar = canvas ? canvas->gLoadBar.Get() : nullptr) bar->SetValue(value, slide);
}

eng::Routine AppInit::StartRoutineSteps(eng::Handle<AppInit> self) {
    // The runner only resumes this routine while its host lives.
    AppInit* me = self.Get();
    if (!me) co_return;

    APP_DO(1, "CultureInfo.InvariantCulture", {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    })
    APP_DO(2, "Debug switch", {
        if (!me->isDebug) eng::Log::SetEnabled(false);
    })
    APP_DO(3, "AppOpenID", { AppOpenID = eng::NewGuid(); })
    co_yield nullptr;  // 4
    APP_DO(5, BarName(0.1f), { me->MoveBar(0.1f, false); })

    APP_AWAIT(6, "ConfigController.Load", ConfigController::Instance()->Load())
    APP_AWAIT(7, "ExcelDataMgr.InitData", ExcelDataMgr::Instance()->InitData())
    APP_AWAIT(8, "TabrelConfigController.InitData", LoadTables())

    // The player subsystem's analytics hooks must point at the services before the global settings start.
    APP_DO(9, "ServicesStartup.InstallPlayerHooks", { ServicesStartup::InstallPlayerHooks(); })
    APP_DO(9, "GameManager.Init", { Initialise<GameManager>(); })
    APP_DO(9, "GlobalDataManager.Init", { Initialise<GlobalDataManager>(); })
    APP_DO(9, "RankManager.Init", { Initialise<RankManager>(); })
    APP_DO(9, "AIManager.Init", { Initialise<AIManager>(); })
    APP_DO(9, "ResourceManager.Init", { Initialise<ResourceManager>(); })
    APP_DO(10, BarName(0.2f), { me->MoveBar(0.2f, true); })

    APP_DO(11, "PlayerSaveHelper.Init", { Initialise<PlayerSaveHelper>(); })
    APP_DO(11, "PlayerSave_ActivityManager.Init", { Initialise<PlayerSave_ActivityManager>(); })
    APP_DO(11, "PlayerSave_LevelManager.Init", { Initialise<PlayerSave_LevelManager>(); })
    APP_DO(11, "PlayerSave_PlayerDataManager.Init", { Initialise<PlayerSave_PlayerDataManager>(); })
    APP_DO(11, "PlayerSave_ScoreManager.Init", { Initialise<PlayerSave_ScoreManager>(); })
    APP_DO(11, "PlayerSave_SettingManager.Init", { Initialise<PlayerSave_SettingManager>(); })
    APP_DO(11, "PlayerSave_PMEventMgr.Init", { Initialise<PlayerSave_PMEventMgr>(); })
    APP_DO(11, "SkinLoadHelper.Init", { Initialise<SkinLoadHelper>(); })
    APP_DO(11, "AnimatorOverCallMgr.Init", { Initialise<AnimatorOverCallMgr>(); })
    // The services bring up the ad facade, then start the second attribution service (and their own
    // attribution and deep-link managers).
    APP_DO(11, "PMSDKManager.Init", { ServicesStartup::CreateManagers(); })
    me->Report(11, "AttributionSdkManager.InitSdk");

    APP_AWAIT(12, "ParticleManager.InitData", ParticleManager::Instance()->InitData())
    APP_DO(13, "PMMergeTipHelper.Init", { Initialise<PMMergeTipHelper>(); })
    APP_AWAIT(13, "GuideHandMgr.InitData", GuideHandMgr::Instance()->InitData())
    APP_DO(14, "ItemManager.Init", { Initialise<ItemManager>(); })
    APP_DO(14, "ItemFlightAniManager.Init", { Initialise<ItemFlightAniManager>(); })
    APP_AWAIT(14, "BuffLoadHelper.InitData", BuffLoadHelper::InitData())
    APP_AWAIT(15, "LevelModeItemLoadHelper.InitData", LevelModeItemLoadHelper::InitData())
    APP_DO(16, "BuffManager.Init", { Initialise<BuffManager>(); })
    APP_DO(16, "LevelModeItemMgr.Init", { Initialise<LevelModeItemMgr>(); })
    APP_DO(16, "MonthCardMgr.Init", { Initialise<MonthCardMgr>(); })
    APP_DO(17, BarName(0.3f), { me->MoveBar(0.3f, true); })

    APP_DO(18, "BasicEvent.ActivateApp", { BasicEvent::ActivateApp(); })
    APP_DO(19, "TargetFrameRate", { me->GetNode()->GetScene()->targetFrameRate = me->targetFrameRate; })

    APP_DO(20, "SoundManager.PlayDefaultBGM", { SoundManager::Instance()->PlayDefaultBGM(); })
    if (GlobalDataManager::Instance()->bgMusic()) {
        APP_DO(20, "SoundManager.EnableBGM", { SoundManager::Instance()->EnableBGM(); })
        APP_DO(20, "SoundManager.SetBGMVolume", { SoundManager::Instance()->SetBGMVolume(kBGMVolume); })
    } else {
        APP_DO(20, "SoundManager.DisableBGM", { SoundManager::Instance()->DisableBGM(); })
    }
    if (GlobalDataManager::Instance()->effectMusic()) {
        APP_DO(20, "SoundManager.EnableSound", { SoundManager::Instance()->EnableSound(); })
    } else {
        APP_DO(20, "SoundManager.DisableSound", { SoundManager::Instance()->DisableSound(); })
    }
    co_yield nullptr;  // 21

    APP_DO(22, "PlayerSave_ScoreManager.InitRefreshAndSendAction",
           { PlayerSave_ScoreManager::Instance()->InitRefreshAndSendAction(); })
    APP_DO(22, "PlayerSaveHelper.RefreshAndSentAction", { PlayerSaveHelper::Instance()->RefreshAndSentAction(); })
    APP_DO(23, "UIManager.Init", {
        Initialise<UIManager>();
        // The effects were made before the window manager, under the loading canvas that hides at the end.
        ParticleManager::Instance()->AdoptUIRoot(PlayHooks::UIRootCanvas());
    })
    APP_DO(24, BarName(0.4f), { me->MoveBar(0.4f, true); })

    APP_AWAIT(25, "PreLoad Panel_Lose", PreLoad<Panel_Lose>())
    APP_AWAIT(25, "PreLoad Panel_Lose_Level", PreLoad<Panel_Lose_Level>())
    APP_AWAIT(25, "PreLoad Panel_Waiting", PreLoad<Panel_Waiting>())
    APP_AWAIT(25, "PreLoad Panel_PMMergeTip", PreLoad<Panel_PMMergeTip>())
    APP_AWAIT(25, "PreLoad Panel_DailyReward", PreLoad<Panel_DailyReward>())
    APP_AWAIT(25, "PreLoad Panel_Rating", PreLoad<Panel_Rating>())
    APP_DO(25, BarName(0.5f), { me->MoveBar(0.5f, true); })
    APP_AWAIT(25, "PreLoad Panel_OnlineOver", PreLoad<Panel_OnlineOver>())
    APP_AWAIT(25, "PreLoad Panel_OnlineMergePM", PreLoad<Panel_OnlineMergePM>())
    APP_AWAIT(25, "PreLoad Panel_OnlineMatch", PreLoad<Panel_OnlineMatch>())
    APP_DO(25, BarName(0.6f), { me->MoveBar(0.6f, true); })
    APP_AWAIT(25, "PreLoad Panel_BuildAreaBG", PreLoad<Panel_BuildAreaBG>())
    APP_AWAIT(25, "PreLoad Panel_BuildArea", PreLoad<Panel_BuildArea>())
    APP_AWAIT(25, "PreLoad Panel_Rank", PreLoad<Panel_Rank>())
    APP_AWAIT(25, "PreLoad Panel_MonthCardUnlock", PreLoad<Panel_MonthCardUnlock>())
    APP_DO(25, BarName(0.9f), { me->MoveBar(0.9f, true); })

    if (PlayerSave_PlayerDataManager::Instance()->isGuideBuild()) {
        APP_AWAIT(26, "PreLoad Panel_GuideBuild", PreLoad<Panel_GuideBuild>())
    }
#ifndef NDEBUG
    if (me->isDebug) {
        APP_AWAIT(27, "PreLoad Pane_GM", PreLoad<Pane_GM>())
        APP_DO(27, "Show Pane_GM", { UIManager::Instance()->ShowWindow<Pane_GM>(); })
    }
#endif
    APP_AWAIT(28, "BuildResLoadHelper.RefreshBuildingBG", BuildResLoadHelper::RefreshBuildingBG())
    APP_DO(29, "Show Panel_BuildAreaBG", { UIManager::Instance()->ShowWindow<Panel_BuildAreaBG>(); })

    {
        std::optional<std::string> name = GlobalDataManager::Instance()->UserName();
        if (!name || name->empty()) {
            APP_DO(30, "Show Panel_MainGame", { UIManager::Instance()->ShowWindow<Panel_MainGame>(); })
            APP_DO(30, "Show Panel_EditName", { UIManager::Instance()->ShowWindow<Panel_EditName>(); })
            APP_DO(30, "RedPointNotify.AddMark BabyGoHome",
                   { Vorn::RedPointNotify::AddMark(Vorn::ERedPointItem::BabyGoHome, 1); })
        } else {
            APP_DO(30, "Show Panel_Welcome", { UIManager::Instance()->ShowWindow<Panel_Welcome>(); })
        }
    }
    APP_DO(31, "AttributionSdkManager.Login", {
        if (AttributionSdkManager* sdk = AttributionSdkManager::Instance()) sdk->Login();
    })

    co_yield nullptr;
    APP_DO(32, BarName(1.0f), { me->MoveBar(1.0f, true); })
    co_yield nullptr;

    APP_DO(33, "Hide Canvas_FirstLoading", {
        if (Canvas_FirstLoading* canvas = me->softLoadingObj.Get()) canvas->GetNode()->SetActive(false);
    })
    APP_DO(33, "PlumoraEvent.F_Loading_1", { PlumoraEvent::F_Loading_1(); })
    me->finished_ = true;
    // Duel results an earlier run could not post go out once per run, now that everything is up.
    PMRumoMgr::CheckAndSendPvpCachedResultOnce();
}

#undef APP_AWAIT
#undef APP_DO

eng::Routine AppInit::RegisterNormalMethod(std::function<void()> action, bool enableDealy, bool enableStopWatch,
                                           std::string debugMethodName) {
    return NormalMethod(std::move(action), enableDealy ? delay.seconds : -1.0f, enableStopWatch,
                        std::move(debugMethodName));
}

eng::Routine AppInit::RegisterRoutineMethod(eng::Routine routine, bool enableDealy, bool enableStopWatch,
                                            std::string debugMethodName) {
    return RoutineMethod(std::make_shared<eng::Routine>(std::move(routine)), enableDealy ? delay.seconds : -1.0f,
                         enableStopWatch, std::move(debugMethodName));
}

eng::Routine AppInit::NormalMethod(std::function<void()> action, float delaySeconds, bool enableStopWatch,
                                   std::string name) {
    if (enableStopWatch) ZelmorStopwatch::Start();
    if (delaySeconds >= 0) co_yield eng::WaitForSeconds{delaySeconds};
    if (action) action();
    if (enableStopWatch) ZelmorStopwatch::End(name);
}

eng::Routine AppInit::RoutineMethod(std::shared_ptr<eng::Routine> routine, float delaySeconds, bool enableStopWatch,
                                    std::string name) {
    if (enableStopWatch) ZelmorStopwatch::Start();
    if (delaySeconds >= 0) co_yield eng::WaitForSeconds{delaySeconds};
    if (routine && routine->Valid()) {
        // Named: a braced temporary with a shared_ptr inside a co_yield is destroyed twice by g++ 12.
        eng::YieldInstruction wait{eng::WaitForRoutine{routine}};
        co_yield std::move(wait);
    } else {
        co_yield nullptr;  // an absent routine counts as a one-frame wait
    }
    if (enableStopWatch) ZelmorStopwatch::End(name);
}
