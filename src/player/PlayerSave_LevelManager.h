#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the unfinished-classic-game save manager until it is built: the start-up sequence initialises it and relies on nothing else.
class PlayerSave_LevelManager : public SceneSingleton<PlayerSave_LevelManager> {
    ENG_COMPONENT(PlayerSave_LevelManager)
public:
    PlayerSave_LevelManager() = default;
    PlayerSave_LevelManager(const PlayerSave_LevelManager& other) : SceneSingleton(other) {}

protected:
    void OnInit() override {}
};
