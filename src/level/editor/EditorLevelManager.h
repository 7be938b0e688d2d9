#pragma once
#include <string>

#include "app/SceneSingleton.h"
#include "level/editor/EditorSettingData.h"

// The level editor's settings file, "EditorSettingData/EditorSettingData.json" under the data folder. Used by
// editor scenes only; the game never creates it.
class EditorLevelManager : public SceneSingleton<EditorLevelManager> {
    ENG_COMPONENT(EditorLevelManager)
public:
    static constexpr const char* kRelativePath = "EditorSettingData/EditorSettingData.json";

    EditorLevelManager() = default;
    EditorLevelManager(const EditorLevelManager& other) : SceneSingleton(other) {}

    EditorSettingData currentEditorLevelData;
    std::string dataPath;
    std::string fileName;

    // Writes the whole file, making its folder when missing. False (logged) when it cannot be written.
    bool SaveEditorData();
    // A missing file gives the defaults with a warning; unreadable JSON logs an error and keeps what was there.
    const EditorSettingData& ReadEditorData();
    const EditorSettingData& InitEditorData() { return ReadEditorData(); }

protected:
    void OnInit() override;
    // The scene goes away when the application quits.
    void OnDestroy() override { SaveEditorData(); }
};
