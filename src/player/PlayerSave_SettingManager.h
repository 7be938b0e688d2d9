#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the settings save manager until it is built: the start-up sequence initialises it and relies on nothing else.
class PlayerSave_SettingManager : public SceneSingleton<PlayerSave_SettingManager> {
    ENG_COMPONENT(PlayerSave_SettingManager)
public:
    PlayerSave_SettingManager() = default;
    PlayerSave_SettingManager(const PlayerSave_SettingManager& other) : SceneSingleton(other) {}

protected:
    void OnInit() override {}
};
