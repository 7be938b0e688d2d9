#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the once-only analytics key records until it is built: the start-up sequence initialises it and relies on nothing else.
class PlayerSave_PMEventMgr : public SceneSingleton<PlayerSave_PMEventMgr> {
    ENG_COMPONENT(PlayerSave_PMEventMgr)
public:
    PlayerSave_PMEventMgr() = default;
    PlayerSave_PMEventMgr(const PlayerSave_PMEventMgr& other) : SceneSingleton(other) {}

protected:
    void OnInit() override {}
};
