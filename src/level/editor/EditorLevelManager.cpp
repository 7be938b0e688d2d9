/*
 * Keeps the editor settings in currentEditorLevelData and moves them to and from one JSON file.
 * OnInit has to set dataPath first: while it is empty, saving returns false and reading gives
 * defaults.
 */
#include "level/editor/EditorLevelManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ZelmorDebug.h"
#include "engine/platform/Paths.h"

void EditorLevelManager::OnInit() { dataPath = eng::Paths::DataDir() + "/" + kRelativePath; }

bool EditorLevelManager::SaveEditorData() {
    if (dataPath.empty()) return false;
    const std::filesystem::path path(dataPath);
    std::error_code ec;
    // The error code overload does not throw; if the folder cannot be made, opening the file fails
    // and the stream check below reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << currentEditorLevelData.ToJson();
    if (!out) {
        ZelmorDebug::LogError("保存文件失败" + dataPath);
        return false;
    }
    return true;
}

const EditorSettingData& EditorLevelManager::ReadEditorData() {
    std::error_code ec;
    if (dataPath.empty() || !std::filesystem::is_regular_file(dataPath, ec)) {
        ZelmorDebug::LogWarning("加载文件为空");
        // Settings held in memory are replaced by defaults here, including changes not yet saved.
        currentEditorLevelData = EditorSettingData{};
        return currentEditorLevelData;
    }
    std::ifstream in(dataPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    if (auto data = EditorSettingData::FromJson(text.str(), why))
        currentEditorLevelData = *data;
    else
        ZelmorDebug::LogError("读取文件报错" + why);
    return currentEditorLevelData;
}
