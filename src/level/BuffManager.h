#pragma once
#include "app/SceneSingleton.h"

namespace cfg {
class LB_BuffConfig;
}
class BuffBase;

// Hands out ready buffs from the template pools and takes them back. Main thread only.
class BuffManager : public SceneSingleton<BuffManager> {
    ENG_COMPONENT(BuffManager)
public:
    BuffManager() = default;
    BuffManager(const BuffManager& other) : SceneSingleton(other) {}

    const cfg::LB_BuffConfig* lb_BuffConfig = nullptr;

    // A buff of that id, initialised with its row on its first hand-out; null when there is no pool (or no
    // row) for the id.
    BuffBase* GetBuff(int id);
    void RecycleBuff(BuffBase* buff);

protected:
    void OnInit() override;
};
