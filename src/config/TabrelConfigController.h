#pragma once
#include <memory>
#include <string>

#include "app/SceneSingleton.h"
#include "config/TabrelConfigData.h"
#include "engine/task/Task.h"

// The generated configuration tables of the running game: a scene manager holding the shared, read-only
// tables of the process's table source (loaded once per source and kept for the process, so a new scene's
// controller holds them from its OnInit on). Main thread only.
class TabrelConfigController : public SceneSingleton<TabrelConfigController>, public TabrelConfigData {
    ENG_COMPONENT(TabrelConfigController)
public:
    TabrelConfigController() = default;

    // Where the tables come from, for the whole process: key names the set in the shared cache (the default
    // is the assets folder's path); an empty key is never cached, every load reads it again.
    static void UseTableSource(std::string key, TextSource source);
    static const std::string& TableSourceKey();

    // The start-up step: the source's tables from the cache, or every file read in this frame and linked
    // in the next; then the controller holds them. Throws the first failure, holding nothing new.
    static eng::Task<void> LoadShared();

    // The source's tables, read now when they are not loaded yet. Throws the first failure.
    static std::shared_ptr<const cfg::Tables> Preload();

    // The source's loaded tables, or null.
    static std::shared_ptr<const cfg::Tables> Loaded();

    // LoadShared at once: the source's tables, read now unless loaded already, then held here.
    void InitData();
    // The controller reads the process's source (UseTableSource), never one of its own.
    void SetTextSource(TextSource source) = delete;

protected:
    // Holds the source's tables when they are loaded already.
    void OnInit() override;
};
