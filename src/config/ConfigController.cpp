/*
 * Keeps the last complete settings load of each asset registry in a process-wide map, from which a
 * new controller fills itself.
 */
#include "config/ConfigController.h"

#include <map>

#include "engine/assets/AssetRegistry.h"

namespace {

std::map<const eng::AssetRegistry*, std::shared_ptr<const ConfigData>>& LoadedSettings() {
    static std::map<const eng::AssetRegistry*, std::shared_ptr<const ConfigData>> loaded;
    return loaded;
}

}  // namespace

ConfigController::ConfigController() : ConfigData(eng::AssetRegistry::Main()) {}

eng::Task<void> ConfigController::Load() {
    // Taken before the await because this controller may be gone afterwards; from then on only
    // locals and the map are used.
    eng::AssetRegistry* assets = &Assets();
    // Loading into a separate object means a failed load leaves both map and controller unchanged.
    auto data = std::make_shared<ConfigData>(*assets);
    co_await data->Load();
    LoadedSettings()[assets] = data;
    // The scene, and this controller with it, may have gone while the assets loaded.
    if (ConfigController* controller = InstanceNotAutoCreate(); controller && &controller->Assets() == assets)
        static_cast<ConfigData&>(*controller) = *data;
}

std::shared_ptr<const ConfigData> ConfigController::Loaded(const eng::AssetRegistry& assets) {
    auto it = LoadedSettings().find(&assets);
    return it == LoadedSettings().end() ? nullptr : it->second;
}

void ConfigController::OnInit() {
    if (auto loaded = Loaded(Assets())) static_cast<ConfigData&>(*this) = *loaded;
}
