#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the level-mode items until it is built: the start-up sequence initialises it and relies on nothing else.
class LevelModeItemMgr : public SceneSingleton<LevelModeItemMgr> {
    ENG_COMPONENT(LevelModeItemMgr)
public:
    LevelModeItemMgr() = default;
    LevelModeItemMgr(const LevelModeItemMgr& other) : SceneSingleton(other) {}

protected:
    void OnInit() override {}
};
