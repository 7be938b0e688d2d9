#pragma once
#include <map>
#include <memory>

#include "app/GObjPool_WithPopList.h"
#include "app/SceneSingleton.h"
#include "engine/task/Task.h"
#include "level/LevelModeItemBase.h"

namespace cfg {
class LB_LevelModeItemConfig;
}

// The template pools of the level items: one pool per row of the level-item table, each cloning
// "SceneObject/LevelModeItem/<name>/<name>" under a holder named after the row, below "LevelModeItems", with
// two copies made ahead. Filled once at start-up; the pools live as long as the application. Main thread only.
class LevelModeItemLoadHelper : public SceneSingleton<LevelModeItemLoadHelper> {
    ENG_COMPONENT(LevelModeItemLoadHelper)
public:
    static constexpr const char* kTemplateFolder = "SceneObject/LevelModeItem/";
    static constexpr int kCopiesAhead = 2;

    LevelModeItemLoadHelper() = default;
    LevelModeItemLoadHelper(const LevelModeItemLoadHelper& other) : SceneSingleton(other) {}

    std::map<int, std::unique_ptr<GObjPool_WithPopList<LevelModeItemBase>>> dic_Pool_LevelModeItems;
    const cfg::LB_LevelModeItemConfig* lb_LevelModeItemConfig = nullptr;

    // Loads the templates one row after another, in table order. A row whose template is missing or
    // carries no item gets no pool (logged).
    static eng::Task<void> InitData();

    // An item from the pool of that id (activated, recorded as handed out), or null with a warning.
    LevelModeItemBase* Get(int id);
    void Recycle(LevelModeItemBase* item);
    // No pool has an item handed out.
    bool IsAllBeRecycle() const;

protected:
    void OnInit() override {}

private:
    eng::Task<void> Load();
};
