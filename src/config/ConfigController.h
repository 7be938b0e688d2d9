#pragma once
#include <memory>

#include "app/SceneSingleton.h"
#include "config/ConfigData.h"
#include "engine/task/Task.h"

// The designer settings assets of the running game: a scene manager over the game's asset registry holding
// the shared, read-only assets of the last load of that registry (kept for the process, so a new scene's
// controller holds them from its OnInit on). Main thread only.
class ConfigController : public SceneSingleton<ConfigController>, public ConfigData {
    ENG_COMPONENT(ConfigController)
public:
    ConfigController();

    // The start-up step: loads the assets as ConfigData::Load does, then they are the registry's for the
    // process and this controller holds them. The task does not need the controller to outlive it.
    eng::Task<void> Load();

    // The last complete load of the registry, or null.
    static std::shared_ptr<const ConfigData> Loaded(const eng::AssetRegistry& assets);

protected:
    // Holds the registry's loaded assets when there are any.
    void OnInit() override;
};
