#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/GObjPool_WithPopList.h"
#include "app/SceneSingleton.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/task/Task.h"
#include "home/BuildPartItem.h"
#include "home/BuildSpriteAnimData.h"

// Loads the current building's art (layout, task pictures, background and parts), lets go of the previous
// building's, and owns the pool of part objects. Asset keys map to files of the generated art:
// "gf" + name -> "Building/gf<name>", "BuildTask"/"BuildBG" + name and "BuildInfo" -> "Atlas/...".
class BuildResLoadHelper : public SceneSingleton<BuildResLoadHelper> {
    ENG_COMPONENT(BuildResLoadHelper)
public:
    BuildResLoadHelper() = default;
    BuildResLoadHelper(const BuildResLoadHelper& other) : SceneSingleton(other) {}

    std::shared_ptr<eng::TextAsset> buildJsonLoadHandle_tmp;
    std::shared_ptr<eng::SpriteAtlas> buildTaskAtlasLoadHandle_tmp, buildBGAtlasLoadHandle_tmp;
    std::shared_ptr<eng::SpriteAtlas> currentBuildTaskAtlas, currentBuildBGAtlas, viewBuildBGAtlas,
        currentBuildInfoAtlas;
    std::optional<BuildSpriteAnimData> currentBuildSpriteAnimData, viewBuildSpriteAnimData;
    std::unique_ptr<GObjPool_WithPopList<BuildPartItem>> BuildPartItemPool;
    bool isInited = false;
    // Counts the layouts loaded, so that plays of a replaced layout stop.
    int layoutGeneration = 0;

    // Loads the current building's art and redraws the home building. A failed load keeps what is shown.
    static eng::Task<void> RefreshBuildingBG();
    std::shared_ptr<eng::Sprite> GetInfoSprite(std::string_view name) const;
    void RecycleOutPartList();
    eng::Task<void> InitSelf();
    eng::Task<void> LoadBuildingInfoAtlas();

    static std::string LayoutPath(std::string_view resName) { return "Building/gf" + std::string(resName); }
    static std::string AtlasPath(std::string_view key) { return "Atlas/" + std::string(key); }

protected:
    void OnInit() override {}

private:
    eng::Task<void> Refresh();
};
