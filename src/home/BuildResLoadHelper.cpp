/*
 * Brings in the art of the current building and swaps it in as a whole. Refresh prepares the part
 * pool, particle effects and info atlas on its first run, then loads the layout, the task atlas
 * and the background atlas one after the other. Nothing shown is touched until all three have
 * arrived, and after each wait the helper is looked up again through its handle because it may
 * have been destroyed meanwhile.
 */
#include "home/BuildResLoadHelper.h"

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"
#include "home/BuildAreaManager.h"
#include "home/Panel_BuildAreaBG.h"
#include "play/BuildParticleManager.h"
#include "ui/UIManager.h"

eng::Task<void> BuildResLoadHelper::RefreshBuildingBG() { return Instance()->Refresh(); }

eng::Task<void> BuildResLoadHelper::InitSelf() {
    eng::Handle<BuildResLoadHelper> self(this);
    // The pool copies its parts from the component on this template's prototype. Without it the
    // pool stays null, which RecycleOutPartList accepts.
    auto asset = ResourceManager::BuiltInResources().Load<eng::TemplateAsset>(BuildPartItem::kTemplatePath);
    eng::Node* proto = asset ? asset->Prototype() : nullptr;
    BuildPartItem* item = proto ? proto->GetComponent<BuildPartItem>() : nullptr;
    if (item)
        BuildPartItemPool = std::make_unique<GObjPool_WithPopList<BuildPartItem>>(&node(), item, 10);
    else
        ZelmorDebug::LogError(std::string("BuildResLoadHelper: no part template \"") + BuildPartItem::kTemplatePath +
                              "\"");
    co_await BuildParticleManager::Instance()->InitEffect();
}

eng::Task<void> BuildResLoadHelper::LoadBuildingInfoAtlas() {
    eng::Handle<BuildResLoadHelper> self(this);
    auto atlas = co_await ResourceManager::BuiltInResources().LoadAsync<eng::SpriteAtlas>(AtlasPath("BuildInfo"));
    if (BuildResLoadHelper* h = self.Get()) {
        if (atlas)
            h->currentBuildInfoAtlas = atlas;
        else
            ZelmorDebug::LogError("加载建造Info图集资源出错");
    }
}

std::shared_ptr<eng::Sprite> BuildResLoadHelper::GetInfoSprite(std::string_view name) const {
    return currentBuildInfoAtlas ? currentBuildInfoAtlas->GetSprite(name) : nullptr;
}

void BuildResLoadHelper::RecycleOutPartList() {
    if (!BuildPartItemPool) return;
    // Animations are stopped before the parts go back, otherwise a running tween would keep moving
    // an object that waits in the pool or already serves another part.
    for (auto& h : BuildPartItemPool->GetOutlist())
        if (BuildPartItem* p = h.Get()) p->KillAnim();
    BuildPartItemPool->RecycleOutlist();
}

eng::Task<void> BuildResLoadHelper::Refresh() {
    eng::Handle<BuildResLoadHelper> self(this);
    if (!isInited) {
        co_await InitSelf();
        if (!self) co_return;
        co_await LoadBuildingInfoAtlas();
        if (!self) co_return;
        isInited = true;
    }
    const cfg::BuildingItem* building = BuildAreaManager::Instance()->currentbuildingItem;
    if (!building) co_return;
    // Taken once as a copy, so all three loads and the messages refer to the same building even if
    // the current one changes during the waits. A name "X" leads to "Building/gfX",
    // "Atlas/BuildTaskX" and "Atlas/BuildBGX".
    const std::string path = building->BuildResName;
    ZelmorDebug::LogWarning("开始加载建筑资源" + path);
    eng::AssetRegistry& assets = ResourceManager::BuiltInResources();

    auto text = co_await assets.LoadAsync<eng::TextAsset>(LayoutPath(path));
    BuildResLoadHelper* h = self.Get();
    if (!h) co_return;
    std::string error;
    // A missing file and a file that fails to parse both end as an empty layout; only the second
    // leaves a reason in error, which the message adds in brackets.
    std::optional<BuildSpriteAnimData> layout = text ? BuildSpriteAnimData::Parse(text->Text(), &error) : std::nullopt;
    if (!layout) {
        ZelmorDebug::LogError("加载建造图集资源出错" + path + (error.empty() ? "" : " (" + error + ")"));
        co_return;
    }
    auto taskAtlas = co_await assets.LoadAsync<eng::SpriteAtlas>(AtlasPath("BuildTask" + path));
    if (!(h = self.Get())) co_return;
    if (!taskAtlas) {
        ZelmorDebug::LogError("加载建造图集资源出错" + path);
        co_return;
    }
    auto bgAtlas = co_await assets.LoadAsync<eng::SpriteAtlas>(AtlasPath("BuildBG" + path));
    if (!(h = self.Get())) co_return;
    if (!bgAtlas) {
        ZelmorDebug::LogError("加载建造图集资源出错" + path);
        co_return;
    }
    // Only now that everything arrived is the shown art let go.
    h->RecycleOutPartList();
    h->buildJsonLoadHandle_tmp = text;
    h->currentBuildSpriteAnimData = std::move(layout);
    // Raised together with the layout swap, so a play that remembered the earlier number can tell
    // that its layout is gone.
    ++h->layoutGeneration;
    h->buildTaskAtlasLoadHandle_tmp = taskAtlas;
    h->currentBuildTaskAtlas = taskAtlas;
    h->buildBGAtlasLoadHandle_tmp = bgAtlas;
    h->currentBuildBGAtlas = bgAtlas;
    // The view is redrawn last, when layout and atlases already belong to the same building. With
    // no UI manager or no open background window there is nothing to redraw.
    if (UIManager* ui = UIManager::InstanceNotAutoCreate())
        if (auto* bg = ui->GetWindow<Panel_BuildAreaBG>())
            if (BuildingTorvelItem* view = bg->buildingTorvelItem.Get()) view->OnRefreshBuildingBG();
    ZelmorDebug::LogWarning("加载建筑资源完成" + path);
}
