/*
 * Builds the list of steps that takes the game from launch to its first window; the steps do
 * nothing until a runner goes through them. Small templates turn a manager or window type into a
 * step that initialises, pre-loads or shows it. The order carries the dependencies: tables before
 * managers, saves before the prefetch that reads them, the window manager before the windows.
 * Conditions are asked when their step is reached, so they see what earlier steps set up. Picture
 * decoding is split: the player's own pictures are queued early, the large folders only after the
 * final step.
 */
#include "boot/StartupSteps.h"

#include <clocale>
#include <locale>
#include <memory>
#include <optional>
#include <string>

#include "app/AnimatorOverCallMgr.h"
#include "app/GameManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "app/SpTools.h"
#include "boot/AppInit.h"
#include "config/ConfigController.h"
#include "config/ExcelDataMgr.h"
#include "config/ShopTables.h"
#include "config/TableRules.h"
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
#include "engine/task/Task.h"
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
#include "level/templates/LevelTemplates.h"
#include "play/PMMergeTipHelper.h"
#include "play/Panel_Lose.h"
#include "play/Panel_MainGame.h"
#include "play/Panel_PMMergeTip.h"
#include "play/ParticleManager.h"
#include "play/PlayHooks.h"
#include "play/SkinLoadHelper.h"
#include "play/SkinLoader.h"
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

namespace {

// The generated tables (all files in one frame, linked in the next), then the templates made from them.
eng::Task<void> LoadTables() {
    // The step is done only when this whole coroutine ends, so the managers initialised from step
    // 9 on find both the tables and the templates in place.
    co_await TabrelConfigController::LoadShared();
    // The piece, effect and skin templates; the skin ones are made from the skin table just loaded.
    RegisterPlayTemplates();
    RegisterLevelTemplates();
}

// Loads one window ahead of its use. The result is dropped, so a failed load is not noticed here
// and the start-up goes on to the next step.
template <class T>
eng::Task<void> PreLoadTask() {
    UIManager* ui = UIManager::Instance();
    // Without a window manager the task ends at once and its step still counts as done, so the
    // runner is not held up.
    if (!ui) co_return;
    (void)co_await ui->PreLoadWindowAsync<T>();
}

// Wraps the task above as an await step. The runner resumes only once the task has finished, so
// consecutive PreLoad steps load their windows one after another, and a bar step placed between
// them marks real progress. T must have a kName, which becomes part of the reported step name.
template <class T>
StartupStep PreLoad(int number) {
    return StartupStep::Await(number, std::string("PreLoad ") + T::kName, [](AppInit&) { return PreLoadTask<T>(); });
}

// A call step, so the runner does not wait for anything the window goes on to do after ShowWindow
// returns. Keep these steps behind step 23, which initialises the window manager.
template <class T>
StartupStep Show(int number) {
    return StartupStep::Call(number, std::string("Show ") + T::kName,
                             [](AppInit&) { UIManager::Instance()->ShowWindow<T>(); });
}

// "Initialise X": the shared instance, made on first access, then its one-time initialisation.
template <class T>
StartupStep Initialise(int number) {
    // Instance() is called inside the lambda, when the runner gets here, so building the list
    // makes no manager and the list order decides when each Init runs. A null instance is skipped
    // and the step is still reported.
    return StartupStep::Call(number, std::string(T::kName) + ".Init", [](AppInit&) {
        if (T* t = T::Instance()) t->Init();
    });
}

// Asked afresh for each step that carries it: three steps of number 20 run when it holds and a
// fourth, with the negated condition, when it doesn't. It reads GlobalDataManager, so it belongs
// after that manager's Init in step 9.
bool MusicOn(AppInit&) { return GlobalDataManager::Instance()->bgMusic(); }
// The same pairing for effects: EnableSound runs when this holds and DisableSound when it doesn't,
// so the sound manager is told one or the other on every start.
bool SoundOn(AppInit&) { return GlobalDataManager::Instance()->effectMusic(); }
// A name that was never stored and a stored empty one count alike. The steps of number 30 each ask
// this again, so none of them may set the name while it runs: the rest of the nameless steps would
// then be skipped and the welcome window would open as well.
bool Nameless(AppInit&) {
    std::optional<std::string> name = GlobalDataManager::Instance()->UserName();
    return !name || name->empty();
}

// Guards both Pane_GM steps, so the window is neither loaded nor shown in a run without the debug
// flag.
bool DebugOn(AppInit& app) { return app.isDebug; }

// Everything else decodes in the background once the first frame the player can play is on screen: queued
// with it, the decodes would take cores from drawing it.
eng::Task<void> StreamOtherPicturesNextFrame() {
    // Execution leaves the start-up step here and comes back a frame later. The step calls Forget
    // on this task, so the runner does not wait for the decodes.
    co_await eng::NextFrame();
    for (const char* folder : {"Atlas", "Textures"}) ResourceManager::BuiltInResources().PrefetchTextures(folder);
}

// The home background window and the classic window show these first: queued for decoding as soon as the
// saves say which they are, ahead of the other buildings' and backgrounds'.
void PrefetchPlayersPictures() {
    // Needs the tables of step 8 and the saves initialised earlier in step 11. The step that calls
    // this does so only when the application shows frames.
    eng::AssetRegistry& assets = ResourceManager::BuiltInResources();
    const TabrelConfigController& tables = *TabrelConfigController::Instance();
    // A missing save record, table or building row just skips the building pictures. For a row
    // whose BuildResName is "Farm", the atlas paths are made from "BuildBGFarm" and
    // "BuildTaskFarm".
    if (PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance())
        if (const cfg::LB_BuildingItemConfig* buildings = tables.GetLB_BuildingItemConfig())
            if (const cfg::BuildingItem* b = buildings->GetOrDefault(record->BuildingAreaSaveData().currentBuildingID))
                for (const char* kind : {"BuildBG", "BuildTask"})
                    assets.PrefetchTextures(BuildResLoadHelper::AtlasPath(kind + b->BuildResName));
    // The background is a pair of layers: a skin named "Sea" queues "Textures/BG/Sea_Back" and
    // "Textures/BG/Sea_Front". With no chosen skin nothing is queued.
    if (const cfg::SkinData* bg = SkinLoader::ChosenSkin(cfg::SkinType::BG))
        for (const char* layer : {"_Back", "_Front"}) assets.PrefetchTextures("Textures/BG/" + bg->Name + layer);
    // The first piece atlas decodes from the start; the packs beside it only for a player who has chosen one
    // of their pieces.
    const cfg::Tabrel_PlumoraSkinConfig* skins = tables.GetTabrel_PlumoraSkinConfig();
    // Becomes true at the first piece type whose chosen skin differs from the default and then
    // stays true, because one such piece is enough to need the packs.
    bool packChosen = false;
    // Goes through the enum by its integer values, both ends included, so the Plumora types must
    // stay consecutive. The test of skins is part of the loop condition: without the table the
    // body, which dereferences it, never runs.
    for (int type = static_cast<int>(cfg::SkinType::Plumora_1); skins && type <= static_cast<int>(cfg::SkinType::Plumora_11);
         ++type) {
        // The table is handed in, so the chosen skin and the default below come from the same one.
        const cfg::SkinData* chosen = SkinLoader::ChosenSkin(static_cast<cfg::SkinType>(type), skins);
        const cfg::SkinData* standard = cfg::DefaultSkinOf(*skins, static_cast<cfg::SkinType>(type));
        // Skins are compared by ID. If the default is 5, a chosen 8 sets the flag and a chosen 5
        // leaves it alone; so does a type with no chosen skin or no default.
        packChosen = packChosen || (chosen && standard && chosen->SkinID != standard->SkinID);
    }
    // The inner test compares pointers, not text. That is enough to leave out the first atlas,
    // since both sides come from the same array.
    if (packChosen)
        for (const char* atlas : SpTools::kPieceAtlases)
            if (atlas != SpTools::kPieceAtlases[0]) assets.PrefetchTextures(std::string("Atlas/") + atlas);
}

}  // namespace

// The numbers are labels and repeat, as with the five managers of step 9, so a step's place in the
// list sets when it runs, not its number.
std::vector<StartupStep> StartupSteps::Game() {
    using S = StartupStep;
    // When adding a step, put it after whatever it reads and keep the bar values rising, or the
    // loading bar would move backwards.
    std::vector<StartupStep> steps = {
        S::Call(1, "CultureInfo.InvariantCulture",
                [](AppInit&) {
                    // Comes before any file is loaded. Under a locale with a decimal comma, the C
                    // library's strtod would stop at the point in "0.5" and return 0.
                    std::setlocale(LC_ALL, "C");
                    // The C++ side of the same rule. Streams made earlier keep the locale they
                    // had, which is another reason to do this first.
                    std::locale::global(std::locale::classic());
                }),
        S::Call(2, "Debug switch",
                [](AppInit& app) {
                    // This only switches logging off; a debug run keeps the setting it already
                    // had.
                    if (!app.isDebug) eng::Log::SetEnabled(false);
                }),
        S::Call(3, "AppOpenID", [](AppInit&) { AppInit::AppOpenID = eng::NewGuid(); }),
        S::NextFrame(4),
        S::Bar(5, 0.1f, false),

        S::Await(6, "ConfigController.Load", [](AppInit&) { return ConfigController::Instance()->Load(); }),
        S::Await(7, "ExcelDataMgr.InitData", [](AppInit&) { return ExcelDataMgr::Instance()->InitData(); }),
        S::Await(8, "TabrelConfigController.InitData", [](AppInit&) { return LoadTables(); }),

        Initialise<GameManager>(9),
        Initialise<GlobalDataManager>(9),
        Initialise<RankManager>(9),
        Initialise<AIManager>(9),
        Initialise<ResourceManager>(9),
        S::Bar(10, 0.2f),

        Initialise<PlayerSaveHelper>(11),
        Initialise<PlayerSave_ActivityManager>(11),
        Initialise<PlayerSave_LevelManager>(11),
        Initialise<PlayerSave_PlayerDataManager>(11),
        Initialise<PlayerSave_ScoreManager>(11),
        Initialise<PlayerSave_SettingManager>(11),
        Initialise<PlayerSave_PMEventMgr>(11),
        Initialise<SkinLoadHelper>(11),
        S::Call(11, "Prefetch the player's building and background", [](AppInit& app) {
                    if (app.framesShown) PrefetchPlayersPictures();
                }),
        Initialise<AnimatorOverCallMgr>(11),
        // The services bring up the ad facade, then start the second attribution service (and their own
        // attribution and deep-link managers).
        S::Call(11, "PMSDKManager.Init", [](AppInit&) { ServicesStartup::CreateManagers(); }),
        S::Call(11, "AttributionSdkManager.InitSdk", {}),

        S::Await(12, "ParticleManager.InitData", [](AppInit&) { return ParticleManager::Instance()->InitData(); }),
        Initialise<PMMergeTipHelper>(13),
        S::Await(13, "GuideHandMgr.InitData", [](AppInit&) { return GuideHandMgr::Instance()->InitData(); }),
        Initialise<ItemManager>(14),
        Initialise<ItemFlightAniManager>(14),
        S::Await(14, "BuffLoadHelper.InitData", [](AppInit&) { return BuffLoadHelper::InitData(); }),
        S::Await(15, "LevelModeItemLoadHelper.InitData", [](AppInit&) { return LevelModeItemLoadHelper::InitData(); }),
        Initialise<BuffManager>(16),
        Initialise<LevelModeItemMgr>(16),
        Initialise<MonthCardMgr>(16),
        S::Bar(17, 0.3f),

        S::Call(18, "BasicEvent.ActivateApp", [](AppInit&) { BasicEvent::ActivateApp(); }),
        S::Call(19, "TargetFrameRate",
                [](AppInit& app) { app.GetNode()->GetScene()->targetFrameRate = app.targetFrameRate; }),

        S::Call(20, "SoundManager.PlayDefaultBGM", [](AppInit&) { SoundManager::Instance()->PlayDefaultBGM(); }),
        S::Call(20, "SoundManager.EnableBGM", [](AppInit&) { SoundManager::Instance()->EnableBGM(); }).If(MusicOn),
        S::Call(20, "SoundManager.SetBGMVolume",
                [](AppInit&) { SoundManager::Instance()->SetBGMVolume(AppInit::kBGMVolume); })
            .If(MusicOn),
        S::Call(20, "SoundManager.DisableBGM", [](AppInit&) { SoundManager::Instance()->DisableBGM(); })
            .If([](AppInit& app) { return !MusicOn(app); }),
        S::Call(20, "SoundManager.EnableSound", [](AppInit&) { SoundManager::Instance()->EnableSound(); }).If(SoundOn),
        S::Call(20, "SoundManager.DisableSound", [](AppInit&) { SoundManager::Instance()->DisableSound(); })
            .If([](AppInit& app) { return !SoundOn(app); }),
        S::NextFrame(21),

        S::Call(22, "PlayerSave_ScoreManager.InitRefreshAndSendAction",
                [](AppInit&) { PlayerSave_ScoreManager::Instance()->InitRefreshAndSendAction(); }),
        S::Call(22, "PlayerSaveHelper.RefreshAndSentAction",
                [](AppInit&) { PlayerSaveHelper::Instance()->RefreshAndSentAction(); }),
        S::Call(23, "UIManager.Init",
                [](AppInit&) {
                    // A null window manager skips Init alone; the effects are still handed to the
                    // root canvas below.
                    if (UIManager* ui = UIManager::Instance()) ui->Init();
                    // The effects were made before the window manager, under the loading canvas that hides at the end.
                    ParticleManager::Instance()->AdoptUIRoot(PlayHooks::UIRootCanvas());
                }),
        S::Bar(24, 0.4f),

        PreLoad<Panel_Lose>(25),
        PreLoad<Panel_Lose_Level>(25),
        PreLoad<Panel_Waiting>(25),
        PreLoad<Panel_PMMergeTip>(25),
        PreLoad<Panel_DailyReward>(25),
        PreLoad<Panel_Rating>(25),
        S::Bar(25, 0.5f),
        PreLoad<Panel_OnlineOver>(25),
        PreLoad<Panel_OnlineMergePM>(25),
        PreLoad<Panel_OnlineMatch>(25),
        S::Bar(25, 0.6f),
        PreLoad<Panel_BuildAreaBG>(25),
        PreLoad<Panel_BuildArea>(25),
        PreLoad<Panel_Rank>(25),
        PreLoad<Panel_MonthCardUnlock>(25),
        S::Bar(25, 0.9f),

        PreLoad<Panel_GuideBuild>(26).If(
            [](AppInit&) { return PlayerSave_PlayerDataManager::Instance()->isGuideBuild(); }),
        PreLoad<Pane_GM>(27).If(DebugOn),
        Show<Pane_GM>(27).If(DebugOn),

        S::Await(28, "BuildResLoadHelper.RefreshBuildingBG",
                 [](AppInit&) { return BuildResLoadHelper::RefreshBuildingBG(); }),
        Show<Panel_BuildAreaBG>(29),

        Show<Panel_MainGame>(30).If(Nameless),
        Show<Panel_EditName>(30).If(Nameless),
        S::Call(30, "RedPointNotify.AddMark BabyGoHome",
                [](AppInit&) { Vorn::RedPointNotify::AddMark(Vorn::ERedPointItem::BabyGoHome, 1); })
            .If(Nameless),
        Show<Panel_Welcome>(30).If([](AppInit& app) { return !Nameless(app); }),
        S::Call(31, "AttributionSdkManager.Login",
                [](AppInit&) {
                    // Without a manager the login is left out and the start-up carries on.
                    if (AttributionSdkManager* sdk = AttributionSdkManager::Instance()) sdk->Login();
                }),

        S::NextFrame(32),
        S::Bar(32, 1.0f),
        S::NextFrame(32),

        S::Call(33, "Hide Canvas_FirstLoading",
                [](AppInit& app) {
                    // The canvas may already be gone, so the handle is resolved here and a null
                    // result is ignored. The node is switched off, not destroyed.
                    if (Canvas_FirstLoading* canvas = app.softLoadingObj.Get()) canvas->GetNode()->SetActive(false);
                }),
        S::Call(33, "PlumoraEvent.F_Loading_1", [](AppInit&) { PlumoraEvent::F_Loading_1(); }),
        // Duel results an earlier run could not post go out once per run, now that everything is up.
        S::Call(33, "PMRumoMgr.CheckAndSendPvpCachedResultOnce",
                [](AppInit&) { PMRumoMgr::CheckAndSendPvpCachedResultOnce(); }),
        S::Call(33, "Stream the other pictures", [](AppInit&) { StreamOtherPicturesNextFrame().Forget(); }),
    };
    return steps;
}
