/*
 * Loads the designer settings into shared pointers and answers the duel clock's questions from
 * them. Load requests the assets, stores each one as its await completes and has those with lookup
 * maps build them through Process. A missing asset or bad data ends the load with an exception
 * that names the path.
 */
#include "config/ConfigData.h"

#include "config/SettingsDataError.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"

ConfigData::ConfigData(eng::AssetRegistry& assets) : assets_(&assets) {}

// The path is taken by value so that the coroutine owns it across the await, when the caller's
// temporary string is gone.
template <class T>
eng::Task<std::shared_ptr<eng::SettingsAsset<T>>> ConfigData::LoadAsset(std::string path) {
    auto asset = co_await assets_->LoadAsync<eng::SettingsAsset<T>>(path);
    if (!asset) {
        // Every reader expects its asset: stop here rather than crash far away on a null.
        std::string message =
            "ConfigController: settings asset \"" + path + "\" is missing or is not a " + eng::SettingsClass<T>::kName;
        eng::Log::Error(message);
        throw SettingsDataError(message);
    }
    co_return asset;
}

// Adds the path to the error, since the config itself doesn't know which file it came from.
// Exceptions of other types pass through unchanged.
template <class T>
void ConfigData::Process(const std::string& path, T& config) {
    try {
        config.Process();
    } catch (const SettingsDataError& e) {
        std::string message = "ConfigController: \"" + path + "\": " + e.what();
        eng::Log::Error(message);
        throw SettingsDataError(message);
    }
}

eng::Task<void> ConfigData::Load() {
    // Every file is read at once and all of them are handed over on the same next frame, not one frame each.
    auto sizes = LoadAsset<PlumoraSizeConfig>(kPlumoraSizeConfigPath);
    auto levelSizes = LoadAsset<PlumoraSizeConfig>(kPlumoraLevelSizeConfigPath);
    auto rankTexts = LoadAsset<RankTextConfig>(kRankTextConfigPath);
    auto atlas = LoadAsset<PlumoraAltasConfig>(kPlumoraAltasConfigPath);
    auto settings = LoadAsset<GameSettingConfig>(kGameSettingConfigPath);
    auto base = LoadAsset<GameBaseConfig>(kGameBaseConfigPath);
    auto onlineTime = LoadAsset<OnlineGameTimeConfig>(kOnlineGameTimeConfigPath);
    auto curves = LoadAsset<AnimationCurConfig>(kAnimationCurConfigPath);
    // The awaits have a fixed order, so with several bad assets the first in this order decides
    // the exception. Members stored before it stay set.
    plumoraSizeConfig = co_await sizes;
    Process(kPlumoraSizeConfigPath, plumoraSizeConfig->Get());
    plumoraLevelSizeConfig = co_await levelSizes;
    Process(kPlumoraLevelSizeConfigPath, plumoraLevelSizeConfig->Get());
    rankTextConfig = co_await rankTexts;
    plumoraAltasConfig = co_await atlas;
    Process(kPlumoraAltasConfigPath, plumoraAltasConfig->Get());
    gameSettingConfig = co_await settings;
    gameBaseConfig = co_await base;
    onlineGameTimeConfig = co_await onlineTime;
    Process(kOnlineGameTimeConfigPath, onlineGameTimeConfig->Get());
    animationCurConfig = co_await curves;
    co_await eng::NextFrame();
}

int ConfigData::GetOnlineStartTime() const {
    const OnlineGameTimeConfig* clock = GetOnlineGameTimeConfig();
    return clock ? clock->initialTime : 0;
}

int ConfigData::GetOnlineBreakPointTime() const {
    const OnlineGameTimeConfig* clock = GetOnlineGameTimeConfig();
    return clock ? clock->breakpointTime : 0;
}

int ConfigData::GetOnlineMergeTime(int level) const {
    const OnlineGameTimeConfig* clock = GetOnlineGameTimeConfig();
    if (!clock) return 0;
    // Uses find so that a missing level adds nothing: with an entry only for level 3, level 4
    // gives 0.
    auto it = clock->plumoraTimeDic.find(level);
    return it == clock->plumoraTimeDic.end() ? 0 : it->second.times;
}

int ConfigData::GetOnlineMergeTimeByCount(int count) const {
    const OnlineGameTimeConfig* clock = GetOnlineGameTimeConfig();
    if (!clock) return 0;
    // Only an exact count matches: with entries for 2 and 3, a count of 4 gives 0, not the value
    // for 3.
    auto it = clock->PMConTimeDic.find(count);
    return it == clock->PMConTimeDic.end() ? 0 : it->second.time;
}
