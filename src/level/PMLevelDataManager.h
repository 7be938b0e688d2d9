#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneSingleton.h"
#include "level/FruitEditorLevelData.h"

// Reads the level files and holds the level being played. Each level number is read at most once per
// process: the record (or the default level, when the file is missing or unreadable) stays cached and is
// never changed afterwards. Main thread only.
class PMLevelDataManager : public SceneSingleton<PMLevelDataManager> {
    ENG_COMPONENT(PMLevelDataManager)
public:
    static constexpr const char* kLevelFolder = "GameLevelData/";

    // The text of a level resource ("GameLevelData/7"), none when missing. Unset: the resource manager's
    // text assets. Tests point it at fixture files.
    static inline std::function<std::optional<std::string>(const std::string& path)> textSource;

    PMLevelDataManager() = default;
    PMLevelDataManager(const PMLevelDataManager& other) : SceneSingleton(other) {}

    // The level being played: null until the first GetLevelData, then the last level asked for. Shared
    // with the cache; read-only.
    std::shared_ptr<const FruitEditorLevelData> currentLevelData;
    std::map<int, std::shared_ptr<const FruitEditorLevelData>> levelDataPoolDicts;
    // The weighted (Normal) list of the pipeline in use; the level dropper sets and reads it.
    std::vector<FruitSetting> EvaluateFruitSettingData;

    // Reads (or takes from the cache) the level GlobalDataManager::curCheckPoint, makes it current and
    // returns it.
    const FruitEditorLevelData& GetLevelData();
    // The same for a given level number.
    const FruitEditorLevelData& GetLevelData(int level);
    // Whether the current level is a reward level; false before any level was read.
    bool GetIsRewardMode() const;

protected:
    void OnInit() override {}

private:
    std::shared_ptr<const FruitEditorLevelData> Load(int level) const;
};
