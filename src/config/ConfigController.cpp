#include "config/ConfigController.h"

#include "config/SettingsDataError.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"

ConfigController* ConfigController::Instance() {
    static ConfigController instance(eng::AssetRegistry::Main());
    return &instance;
}

ConfigController::ConfigController(eng::AssetRegistry& assets) : assets_(&assets) {}

template <class T>
eng::Task<std::shared_ptr<eng::SettingsAsset<T>>> ConfigController::LoadAsset(std::string path) {
    auto asset = co_await assets_->LoadAsync<eng::SettingsAsset<T>>(path);
    if (!asset) {
        // Every reader expects its asset: stop here rather than crash far away on a null.
        std::string message = "ConfigController: settings asset \"" + path + "\" is missing or is not a " +
                              eng::SettingsClass<T>::kName;
        eng::Log::Error(message);
        throw SettingsDataError(message);
    }
    co_return asset;
}

template <class T>
void ConfigController::Process(const std::string& path, T& config) {
    try {
        config.Process();
    } catch (const SettingsDataError& e) {
        std::string message = "ConfigController: \"" + path + "\": " + e.what();
        eng::Log::Error(message);
        throw SettingsDataError(message);
    }
}

eng::Task<void> ConfigController::Load() {
    plumoraSizeConfig = co_await LoadAsset<PlumoraSizeConfig>(kPlumoraSizeConfigPath);
    Process(kPlumoraSizeConfigPath, plumoraSizeConfig->Get());
    plumoraLevelSizeConfig = co_await LoadAsset<PlumoraSizeConfig>(kPlumoraLevelSizeConfigPath);
    Process(kPlumoraLevelSizeConfigPath, plumoraLevelSizeConfig->Get());
    rankTextConfig = co_await LoadAsset<RankTextConfig>(kRankTextConfigPath);
    plumoraAltasConfig = co_await LoadAsset<PlumoraAltasConfig>(kPlumoraAltasConfigPath);
    Process(kPlumoraAltasConfigPath, plumoraAltasConfig->Get());
    gameSettingConfig = co_await LoadAsset<GameSettingConfig>(kGameSettingConfigPath);
    gameBaseConfig = co_await LoadAsset<GameBaseConfig>(kGameBaseConfigPath);
    onlineGameTimeConfig = co_await LoadAsset<OnlineGameTimeConfig>(kOnlineGameTimeConfigPath);
    Process(kOnlineGameTimeConfigPath, onlineGameTimeConfig->Get());
    animationCurConfig = co_await LoadAsset<AnimationCurConfig>(kAnimationCurConfigPath);
    co_await eng::NextFrame();
}

int ConfigController::GetOnlineStartTime() const {
    const OnlineGameTimeConfig* clock = GetOnlineGameTimeConfig();
    return clock ? clock->initialTime : 0;
}

int ConfigController::GetOnlineBreakPointTime() const {
    const OnlineGameTimeConfig* clock = GetOnlineGameTimeConfig();
    return clock ? clock->breakpointTime : 0;
}

int ConfigController::GetOnlineMergeTime(int level) const {
    const OnlineGameTimeConfig* clock = GetOnlineGameTimeConfig();
    if (!clock) return 0;
    auto it = clock->plumoraTimeDic.find(level);
    return it == clock->plumoraTimeDic.end() ? 0 : it->second.times;
}

int ConfigController::GetOnlineMergeTimeByCount(int count) const {
    const OnlineGameTimeConfig* clock = GetOnlineGameTimeConfig();
    if (!clock) return 0;
    auto it = clock->PMConTimeDic.find(count);
    return it == clock->PMConTimeDic.end() ? 0 : it->second.time;
}
