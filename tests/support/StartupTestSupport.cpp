/*
 * Runs the game's launches inside one test process. The constructor fills the options, subscribes
 * to the start-up's step reports and calls Launch, which clears leftover state, prepares the
 * process, installs the doubles and makes a renderer and an empty scene. Build then wires the
 * first scene, and RunStartup steps it frame by frame, so Build has to come first. Restart chains
 * Quit and Launch over the same options and leaves app null until the next Build. The pointers to
 * the doubles are borrowed and change with each launch.
 */
#include "support/StartupTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "boot/GameWiring.h"
#include "boot/Options.h"
#include "config/TabrelConfigController.h"
#include "engine/assets/ImageCodec.h"
#include "engine/audio/AudioEngine.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/task/MainThread.h"
#include "home/Pane_GM.h"
#include "home/Panel_Welcome.h"
#include "player/GlobalDataManager.h"
#include "player/Panel_DailyCheckIn.h"
#include "player/Panel_DailyReward.h"
#include "ranking/ZelmorRankHelper.h"
#include "services/SDK_Remote.h"
#include "services/ServicesSettings.h"
#include "services/ZelmorAttribution.h"
#include "support/ScriptedServices.h"
#include "ui/RedPointNotify.h"
#include "ui/UIManager.h"

namespace startuptest {

// Outlives the single launch: the options carry over and are edited between launches, while Launch
// makes the renderer and Quit drops it.
struct StartupTest::Process {
    Options options;
    std::unique_ptr<eng::Renderer> renderer;
};

StartupTest::StartupTest() : process_(std::make_unique<Process>()) {
    eng::Log::SetEnabled(true);
    // Both are process-wide values, kept so that the destructor can put them back for the next
    // test in this program.
    previousHost_ = GlobalDataManager::countryLookupHost;
    previousLanguage_ = eng::Device::LanguageOverride();
    // The test's folder is the data folder: the preference file GameTest opened is the one the game opens.
    Options& options = process_->options;
    options.headless = true;
    options.dataDir = dir.Path().string();
    options.seed = kFirstSeed;
    options.language = eng::Language::English;
    // No country lookup: a test never reaches the outside network.
    options.services.countryLookupHost = "";
    // The start-up reads the shipped tables (once per test program: the process keeps them).
    TabrelConfigController::UseTableSource(TabrelConfigController::DefaultAssetsRoot().string(),
                                           TabrelConfigController::DefaultSource());
    // Subscribed before Launch and kept across Restart. A step is recorded before the test's own
    // hook runs, so the hook finds the current step at the end of steps.
    stepSubscription_ = AppInit::onStep.Subscribe([this](int n, const std::string& name) {
        steps.push_back({n, name});
        if (onStep) onStep(n, name);
    });
    Launch();
}

// The scene and renderer go first, then the process wiring, then the process-wide settings are put
// back. The step handler captures this, so its subscription is released here too.
StartupTest::~StartupTest() {
    Quit();
    GameWiring::ShutdownProcess();
    stepSubscription_.Release();
    ForgetProcessState();
    eng::PlatformServices::Reset();
    eng::Paths::SetDataDir("");
    eng::Device::SetLanguageOverride(previousLanguage_);
    // Replaces the source OverrideTable may have installed, whose lambda captures this and must
    // not be called once the fixture is gone.
    TabrelConfigController::UseTableSource(TabrelConfigController::DefaultAssetsRoot().string(),
                                           TabrelConfigController::DefaultSource());
    GlobalDataManager::countryLookupHost = previousHost_;
    eng::Input::Reset();
    eng::Log::SetEnabled(true);
}

void StartupTest::Launch() {
    ForgetProcessState();
    Options& options = process_->options;
    // The failure is not fatal: the launch goes on, and the test is reported as failed at its end.
    if (!GameWiring::PrepareProcess(options))
        ADD_FAILURE() << "the data folder " << options.dataDir << " is not usable";
    // Installed before Build creates the game's objects, so those find the doubles in place.
    InstallDoubles();
    process_->renderer = GameWiring::CreateRenderer(true, options.width, options.height);
    EXPECT_NE(process_->renderer, nullptr);
    scene = std::make_unique<eng::testing::HeadlessScene>();
}

void StartupTest::Quit() {
    // The wiring lets go of the scene while it still exists. Tasks queued for the main thread then
    // run before the renderer is destroyed.
    if (scene) GameWiring::ReleaseScene(scene->scene());
    scene.reset();
    eng::MainThread::Drain();
    process_->renderer.reset();
}

void StartupTest::OverrideTable(std::string fileName, std::string text) {
    // Edits add up over calls and survive Restart. The lambda reads the list at lookup time, so
    // editing a second file leaves the first edit in force.
    tableOverrides_.emplace_back(std::move(fileName), std::move(text));
    // The start-up loads the tables through this source (read afresh, never kept); the authored ones stand
    // where nothing is edited.
    TabrelConfigController::UseTableSource(
        "", testsupport::EditedTables([this](const std::string& file, std::optional<std::string> authored) {
            for (const auto& [name, text] : tableOverrides_)
                if (name == file) return std::optional<std::string>(text);
            return authored;
        }));
}

void StartupTest::InstallDoubles() {
    auto silent = std::make_unique<eng::SilentAudio>();
    // Taken before the move, which hands ownership to the audio engine.
    audio = silent.get();
    eng::AudioEngine::Install(std::move(silent));

    const testsupport::ScriptedServices services = testsupport::ScriptedServices::Install();
    analytics = services.analytics;
    remote = services.remote;
    ads = services.ads;
}

// What a process keeps for its whole run, which a new process would not have.
void StartupTest::ForgetProcessState() {
    // Runs at the start of each launch and again in the destructor, so neither the next launch nor
    // the next test inherits badge counts, settings or held input.
    ZelmorAttribution::ForgetRecord();
    SDK_Remote::m_OnDataLoaded = nullptr;
    ServicesSettings::Current() = ServicesSettings{};
    Vorn::RedPointNotify::RedPointCounter.clear();
    AppInit::AppOpenID.clear();
    eng::Input::Reset();
}

AppInit* StartupTest::Build(bool isDebug) {
    app = GameWiring::BuildScene(scene->scene(), *process_->renderer, {.headless = true, .debug = isDebug}).Get();
    return app;
}

int StartupTest::RunStartup(int maxFrames) {
    int n = 0;
    // Checked before each frame: a start-up already finished returns 0, and one that neither
    // finishes nor fails returns maxFrames. A FailedStep of 0 means no step failed.
    while (n < maxFrames && !app->Finished() && app->FailedStep() == 0) {
        Frames(1);
        ++n;
    }
    return n;
}

void StartupTest::Restart(std::optional<unsigned> seed) {
    // The ranking service the test pointed the game at is part of the command line a relaunch keeps.
    const RankServiceConfig rank = ZelmorRankHelper::Config();
    Quit();
    eng::Log::SetEnabled(true);
    steps.clear();
    app = nullptr;
    // Seed 1 is followed by 2, then 3. Restart(9) runs on 9, and a plain Restart after it on 10.
    process_->options.seed = seed ? *seed : *process_->options.seed + 1;
    Launch();
    ZelmorRankHelper::Configure(rank);
}

void StartupTest::SetScreenSize(int width, int height) {
    process_->options.width = width;
    process_->options.height = height;
}

bool StartupTest::CloseDayPopups() {
    bool reward = false, checkIn = false;
    UIManager* ui = UIManager::Instance();
    // At 60 frames a second, 300 frames are 5 s. The windows may come in either order, and each
    // must have been seen shown for its flag to be set.
    for (int i = 0; i < 300 && !(reward && checkIn); ++i) {
        Frames(1);
        if (auto* w = ui->GetWindow<Panel_DailyReward>(); w && w->IsShown()) w->Hide(false), reward = true;
        if (auto* w = ui->GetWindow<Panel_DailyCheckIn>(); w && w->IsShown()) w->Hide(false), checkIn = true;
    }
    return reward && checkIn;
}

void StartupTest::StartNamedAtHome() {
    // Written before Build, so that the start-up finds the name and the save in the store.
    store().SetString("UserName", "Tester");
    store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
    Build(false);
    RunStartup();
    ASSERT_TRUE(app->Finished());
    UIManager* ui = UIManager::Instance();
    BaseWindow* home = ui->GetWindow<Panel_Welcome>();
    // Home on top is accepted only from i = 121 on, since a popup may still be on its way before
    // that. Back is pressed at i = 29, 59, 89 and so on, and only over another shown window, so
    // home itself does not get the key. Back runs two more frames each time.
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        BaseWindow* top = ui->GetCurrentTopWindow();
        if (top == home && i > 120) break;
        if (top && top != home && top->IsShown() && i % 30 == 29) Back();
    }
    ASSERT_EQ(ui->GetCurrentTopWindow(), home);
}

void StartupTest::Back() {
    eng::Input::FeedKeyDown(eng::Key::Escape);
    Frames(1);
    eng::Input::FeedKeyUp(eng::Key::Escape);
    Frames(1);
}

std::vector<std::string> StartupTest::StepNames() const {
    std::vector<std::string> out;
    for (const auto& s : steps) out.push_back(s.name);
    return out;
}

DebugPanelHidden::DebugPanelHidden() {
    // Asks for the manager without creating one: taking a picture must not bring a UI into being.
    // With no manager, nothing is hidden or shown again.
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Pane_GM* panel = ui ? ui->GetWindow<Pane_GM>() : nullptr;
    wasShown_ = panel && panel->IsShown();
    if (wasShown_) panel->Hide(false);
}

DebugPanelHidden::~DebugPanelHidden() {
    if (UIManager* ui = UIManager::InstanceNotAutoCreate(); ui && wasShown_) ui->ShowWindow<Pane_GM>();
}

std::string StartupTest::Snapshot(const std::string& name) {
    // Has to live until the frame is drawn; the panel comes back when the function returns. The
    // picture is 1080 by 1920 whatever SetScreenSize was given.
    DebugPanelHidden hidden;
    auto frame = eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(1080, 1920);
    const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
    auto out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / name;
    EXPECT_TRUE(frame && eng::ImageCodec::WritePng(*frame, out)) << out;
    return out.string();
}

}  // namespace startuptest
