#pragma once
#include <memory>
#include <string>

#include "config/AnimationCurConfig.h"
#include "config/GameBaseConfig.h"
#include "config/GameSettingConfig.h"
#include "config/OnlineGameTimeConfig.h"
#include "config/PlumoraAltasConfig.h"
#include "config/PlumoraSizeConfig.h"
#include "config/RankTextConfig.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/task/Task.h"

namespace eng {
class AssetRegistry;
}

// The eight designer settings assets of one asset registry with their lookup maps, read-only once loaded.
// The game reaches them through ConfigController; a copy shares the same assets. A getter answers null
// until Load has reached its asset.
class ConfigData {
public:
    // Resource paths in load order.
    static constexpr const char* kPlumoraSizeConfigPath = "Config/PlumoraSizeConfig";
    static constexpr const char* kPlumoraLevelSizeConfigPath = "Config/plumoraLevelSizeConfig";
    static constexpr const char* kRankTextConfigPath = "Config/RankTextConfig";
    static constexpr const char* kPlumoraAltasConfigPath = "Config/PlumoraAltasConfig";
    static constexpr const char* kGameSettingConfigPath = "Config/GameSettingConfig";
    static constexpr const char* kGameBaseConfigPath = "Config/GameBaseConfig";
    static constexpr const char* kOnlineGameTimeConfigPath = "Config/Online/PlumoraMergeTimeConfig";
    static constexpr const char* kAnimationCurConfigPath = "Config/AnimationCurConfig";

    explicit ConfigData(eng::AssetRegistry& assets);
    virtual ~ConfigData() = default;
    ConfigData(const ConfigData&) = default;
    ConfigData& operator=(const ConfigData&) = default;

    eng::AssetRegistry& Assets() const { return *assets_; }

    // The start-up step: the assets one at a time in order, each asset's maps built before the next is
    // asked for, then one frame. Throws SettingsDataError naming the path for a missing asset, one of
    // another class, or a repeated key in a size or atlas asset. The object must outlive the task.
    eng::Task<void> Load();

    const PlumoraSizeConfig* GetPlumoraSizeConfig() const { return Value(plumoraSizeConfig); }
    const PlumoraSizeConfig* GetPlumoraLevelSizeConfig() const { return Value(plumoraLevelSizeConfig); }
    const RankTextConfig* GetRankTextConfig() const { return Value(rankTextConfig); }
    const PlumoraAltasConfig* GetPlumoraAltasConfig() const { return Value(plumoraAltasConfig); }
    const GameSettingConfig* GetGameSettingConfig() const { return Value(gameSettingConfig); }
    const GameBaseConfig* GetGameBaseConfig() const { return Value(gameBaseConfig); }
    const OnlineGameTimeConfig* GetOnlineGameTimeConfig() const { return Value(onlineGameTimeConfig); }
    const AnimationCurConfig* GetAnimationCurConfig() const { return Value(animationCurConfig); }

    // The duel clock: each side's starting seconds, and seconds added per merged-into level and per
    // combo count (0 without an entry, and before Load).
    int GetOnlineStartTime() const;
    int GetOnlineBreakPointTime() const;
    int GetOnlineMergeTime(int level) const;
    int GetOnlineMergeTimeByCount(int count) const;

private:
    template <class T>
    static const T* Value(const std::shared_ptr<eng::SettingsAsset<T>>& asset) {
        return asset ? &asset->Get() : nullptr;
    }
    template <class T>
    eng::Task<std::shared_ptr<eng::SettingsAsset<T>>> LoadAsset(std::string path);
    template <class T>
    static void Process(const std::string& path, T& config);

    eng::AssetRegistry* assets_;
    std::shared_ptr<eng::SettingsAsset<PlumoraSizeConfig>> plumoraSizeConfig;
    std::shared_ptr<eng::SettingsAsset<PlumoraSizeConfig>> plumoraLevelSizeConfig;
    std::shared_ptr<eng::SettingsAsset<RankTextConfig>> rankTextConfig;
    std::shared_ptr<eng::SettingsAsset<PlumoraAltasConfig>> plumoraAltasConfig;
    std::shared_ptr<eng::SettingsAsset<GameSettingConfig>> gameSettingConfig;
    std::shared_ptr<eng::SettingsAsset<GameBaseConfig>> gameBaseConfig;
    std::shared_ptr<eng::SettingsAsset<OnlineGameTimeConfig>> onlineGameTimeConfig;
    std::shared_ptr<eng::SettingsAsset<AnimationCurConfig>> animationCurConfig;
};
