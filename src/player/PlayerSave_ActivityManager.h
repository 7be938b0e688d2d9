#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the activity save manager (daily repair, skin badges) until it is built: the start-up sequence initialises it and relies on nothing else.
class PlayerSave_ActivityManager : public SceneSingleton<PlayerSave_ActivityManager> {
    ENG_COMPONENT(PlayerSave_ActivityManager)
public:
    PlayerSave_ActivityManager() = default;
    PlayerSave_ActivityManager(const PlayerSave_ActivityManager& other) : SceneSingleton(other) {}

protected:
    void OnInit() override {}
};
