#pragma once
#include <map>
#include <memory>

#include "app/GObjPool_WithPopList.h"
#include "app/SceneSingleton.h"
#include "engine/task/Task.h"
#include "level/BuffBase.h"

namespace cfg {
class LB_BuffConfig;
}

// The template pools of the buffs: one pool per row of the buff table, each cloning the template
// "SceneObject/BuffTemplate/" + TemplateName under a holder named after the row, below "BuffBases". Filled
// once at start-up; the pools live as long as the application. Main thread only.
class BuffLoadHelper : public SceneSingleton<BuffLoadHelper> {
    ENG_COMPONENT(BuffLoadHelper)
public:
    static constexpr const char* kTemplateFolder = "SceneObject/BuffTemplate/";

    BuffLoadHelper() = default;
    BuffLoadHelper(const BuffLoadHelper& other) : SceneSingleton(other) {}

    std::map<int, std::unique_ptr<GObjPool_WithPopList<BuffBase>>> dic_pool_BuffBase;
    const cfg::LB_BuffConfig* lb_BuffConfig = nullptr;

    // Loads the templates one row after another, in table order, and completes when every row is done. A
    // row whose template is missing or carries no buff gets no pool (logged).
    static eng::Task<void> InitData();

    // A pooled instance of that id (activated, recorded as handed out); null with a warning when no pool has
    // the id.
    BuffBase* GetBuff(int id);
    // Back to the pool of its id; a null buff or an id without a pool is warned about and changes nothing.
    void RecycleBuff(BuffBase* buff);

protected:
    void OnInit() override {}

private:
    eng::Task<void> Load();
};
