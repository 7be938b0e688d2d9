/*
 * Turns a level number into a level record and keeps it for later calls. GetLevelData looks in the
 * cache first; on a miss, Load fetches the text through LevelText, parses it and falls back to a
 * default record on failure. Asking for a level also makes it the current one, which
 * GetIsRewardMode then answers for.
 */
#include "level/PMLevelDataManager.h"

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "engine/assets/TextAsset.h"
#include "level/LevelFileReader.h"
#include "player/GlobalDataManager.h"

namespace {

// A set textSource replaces the resource manager completely, even when it finds nothing. The
// asset's text is copied, so the result does not depend on the asset staying loaded.
std::optional<std::string> LevelText(const std::string& path) {
    if (PMLevelDataManager::textSource) return PMLevelDataManager::textSource(path);
    ResourceManager* resources = ResourceManager::Instance();
    auto asset = resources ? resources->Load<eng::TextAsset>(path) : nullptr;
    if (!asset) return std::nullopt;
    return std::string(asset->Text());
}

}  // namespace

const FruitEditorLevelData& PMLevelDataManager::GetLevelData() {
    GlobalDataManager* global = GlobalDataManager::Instance();
    // Level 1 stands in while there is no GlobalDataManager.
    return GetLevelData(global ? global->curCheckPoint : 1);
}

const FruitEditorLevelData& PMLevelDataManager::GetLevelData(int level) {
    ZelmorDebug::LogWarning(eng::Format("当前关卡{0}", level));
    auto cached = levelDataPoolDicts.find(level);
    // A default record from a failed load is cached too, so a missing file is not tried again.
    if (cached == levelDataPoolDicts.end()) cached = levelDataPoolDicts.emplace(level, Load(level)).first;
    currentLevelData = cached->second;
    return *currentLevelData;
}

// Does not return null, which lets GetLevelData dereference the result unchecked.
std::shared_ptr<const FruitEditorLevelData> PMLevelDataManager::Load(int level) const {
    const std::string path = eng::Format("{0}{1}", kLevelFolder, level);
    std::optional<std::string> text = LevelText(path);
    if (!text) {
        ZelmorDebug::LogError(eng::Format("本地没有此关卡{0}文件，将使用默认文件数据", level));
        return std::make_shared<const FruitEditorLevelData>();
    }
    std::string error;
    std::optional<FruitEditorLevelData> read = LevelFileReader::Read(*text, error);
    if (!read) {
        // Text that is not JSON at all is handled like text that does not fit: the default level.
        if (!error.empty()) ZelmorDebug::LogError(eng::Format("{0}: {1}", path, error));
        return std::make_shared<const FruitEditorLevelData>();
    }
    return std::make_shared<const FruitEditorLevelData>(std::move(*read));
}

bool PMLevelDataManager::GetIsRewardMode() const {
    return currentLevelData && currentLevelData->levelMode == LevelMode::Reward;
}
