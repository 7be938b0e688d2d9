#include "support/StartupTestSupport.h"
#include <cstdlib>
#include <filesystem>

#include "app/ResourceManager.h"
#include "boot/AppTemplates.h"
#include "boot/Boot.h"
#include "config/TabrelConfigController.h"
#include "duel/PMRumoMgr.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ImageCodec.h"
#include "engine/audio/AudioEngine.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/services/LocalAttributionSdk.h"
#include "engine/platform/services/LocalDeepLinks.h"
#include "engine/platform/services/LocalInstallReferrer.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/platform/services/ScriptedAds.h"
#include "engine/platform/services/ScriptedAttribution.h"
#include "engine/platform/services/ScriptedRemoteConfig.h"
#include "engine/scene/Scene.h"
#include "engine/task/MainThread.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerServiceHooks.h"
#include "services/SDK_Remote.h"
#include "services/ServicesSettings.h"
#include "services/ZelmorAttribution.h"
#include "ui/RedPointNotify.h"

namespace startuptest {

const std::vector<std::string>& StartupTest::TableClips() {
    static const std::vector<std::string> clips = {"bgm_main",          "bgm_fruit_party", "bgm_sweet_candy",
                                                   "bgm_ocean_friends", "sfx_merge",       "sfx_drop",
                                                   "sfx_button",        "sfx_rainbow_wait"};
    return clips;
}

StartupTest::StartupTest() {
    Boot::InstallLinks();
    eng::Log::SetEnabled(true);
    previousHost_ = GlobalDataManager::countryLookupHost;
    GlobalDataManager::countryLookupHost.clear();
    // Whatever the game writes beside its preferences (shares, screenshots) stays in the test's folder.
    eng::Paths::SetDataDir((dir / "data").string());

    // The generated sounds are named after their use; the tables name other clips. Both are known here.
    resources_ = std::make_unique<eng::AssetRegistry>(eng::AssetRegistry::DefaultRoots());
    for (const std::string& clip : TableClips())
        resources_->Register("Sounds/" + clip, std::make_shared<eng::AudioClip>(clip));
    ResourceManager::SetBuiltInResources(resources_.get());

    AppTemplates::Register();
    UseTableSource();
    ForgetProcessState();
    InstallDoubles();
    stepSubscription_ = AppInit::onStep.Subscribe([this](int n, const std::string& name) {
        steps.push_back({n, name});
        if (onStep) onStep(n, name);
    });
    scene = std::make_unique<eng::testing::HeadlessScene>();
}

StartupTest::~StartupTest() {
    scene.reset();
    eng::Paths::SetDataDir("");
    eng::MainThread::Drain();
    stepSubscription_.Release();
    ForgetProcessState();
    eng::PlatformServices::Reset();
    eng::AudioEngine::Install(nullptr);
    ResourceManager::SetBuiltInResources(nullptr);
    TabrelConfigController::Instance().SetTextSource(TabrelConfigController::DefaultSource());
    GlobalDataManager::countryLookupHost = previousHost_;
    eng::Log::SetEnabled(true);
}

void StartupTest::UseTableSource() {
    // The start-up loads the tables itself, through this source.
    testsupport::ForgetTables();
    TabrelConfigController::Instance().SetTextSource(
        testsupport::EditedTables([this](const std::string& file, std::optional<std::string> authored) {
            for (const auto& [name, text] : tableOverrides_)
                if (name == file) return std::optional<std::string>(text);
            return authored;
        }));
}

void StartupTest::OverrideTable(std::string fileName, std::string text) {
    tableOverrides_.emplace_back(std::move(fileName), std::move(text));
}

void StartupTest::InstallDoubles() {
    auto silent = std::make_unique<eng::SilentAudio>();
    audio = silent.get();
    for (const std::string& clip : TableClips()) audio->AddClip(clip, clip == "sfx_rainbow_wait" ? 2.0f : 1.0f);
    eng::AudioEngine::Install(std::move(silent));

    auto a = std::make_unique<eng::ScriptedAnalytics>();
    analytics = a.get();
    eng::PlatformServices::SetAnalytics(std::move(a));
    eng::PlatformServices::SetRemoteConfig(std::make_unique<eng::ScriptedRemoteConfig>());
    auto scriptedAds = std::make_unique<eng::ScriptedAds>();
    ads = scriptedAds.get();
    eng::PlatformServices::SetAds(std::move(scriptedAds));
    eng::PlatformServices::SetAttribution(std::make_unique<eng::ScriptedAttribution>());
    eng::PlatformServices::SetAttributionSdk(std::make_unique<eng::LocalAttributionSdk>());
    eng::PlatformServices::SetInstallReferrer(std::make_unique<eng::LocalInstallReferrer>());
    eng::PlatformServices::SetDeepLinks(std::make_unique<eng::LocalDeepLinks>());
}

void StartupTest::ForgetProcessState() {
    ZelmorAttribution::ForgetRecord();
    SDK_Remote::m_OnDataLoaded = nullptr;
    SDK_Remote::roomServiceAppVersion = nullptr;
    ServicesSettings::Current() = ServicesSettings{};
    PlayerServiceHooks::Reset();
    PlayerServiceHooks::systemLanguage = [] { return std::string("English"); };
    Vorn::RedPointNotify::RedPointCounter.clear();
    AppInit::AppOpenID.clear();
    PMRumoMgr::ResetResendForTests();
}

AppInit* StartupTest::Build(bool isDebug) {
    app = AppInit::BuildFirstScene(isDebug);
    return app;
}

int StartupTest::RunStartup(int maxFrames) {
    int n = 0;
    while (n < maxFrames && !app->Finished() && app->FailedStep() == 0) {
        Frames(1);
        ++n;
    }
    return n;
}

void StartupTest::Restart() {
    scene.reset();
    eng::MainThread::Drain();
    eng::Log::SetEnabled(true);
    ForgetProcessState();
    ReopenStore();
    InstallDoubles();
    steps.clear();
    app = nullptr;
    scene = std::make_unique<eng::testing::HeadlessScene>();
}

std::vector<std::string> StartupTest::StepNames() const {
    std::vector<std::string> out;
    for (const auto& s : steps) out.push_back(s.name);
    return out;
}

std::string StartupTest::Snapshot(const std::string& name) {
    auto frame = eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(1080, 1920);
    const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
    auto out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / name;
    EXPECT_TRUE(frame && eng::ImageCodec::WritePng(*frame, out)) << out;
    return out.string();
}

}  // namespace startuptest
