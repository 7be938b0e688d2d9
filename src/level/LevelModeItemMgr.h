#pragma once
#include <string>

#include "app/SceneSingleton.h"

namespace cfg {
class LB_LevelModeItemConfig;
}
class LevelModeItemBase;

// Hands out initialised level items by row id or template name and takes them back. Main thread only.
class LevelModeItemMgr : public SceneSingleton<LevelModeItemMgr> {
    ENG_COMPONENT(LevelModeItemMgr)
public:
    LevelModeItemMgr() = default;
    LevelModeItemMgr(const LevelModeItemMgr& other) : SceneSingleton(other) {}

    const cfg::LB_LevelModeItemConfig* lb_LevelModeItemConfig = nullptr;

    // An item of that row, InitSet with it; null when there is no row or no pool.
    LevelModeItemBase* Get(int id);
    LevelModeItemBase* Get(const std::string& templateName);
    template <class T>
    T* Get(const std::string& templateName) {
        return dynamic_cast<T*>(Get(templateName));
    }
    void Recycle(LevelModeItemBase* item);

protected:
    void OnInit() override;
};
