#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneSingleton.h"
#include "config/cfg/Enums.h"
#include "engine/core/Handle.h"
#include "engine/task/Routine.h"

namespace cfg {
class LB_MapPropItem;
class LB_MapPropItemStateSkin;
class MapPropItem;
class Tabrel_PlumoraSkinConfig;
class TabrelPlumora_Skin_Level_RelationshipConfig;
}  // namespace cfg
namespace eng {
class PhysicsMaterial2D;
}
class ChainNode;
class Cloud_Level;
class MapPropItemBase;
template <class T>
class GObjPool;
class PlumoraSizeConfig;

// Factory and registry of a level's map props: turns a prop row into a live prop from the pool of its
// template ("MapPropTemplate/" + TemplateName, one pool per template with one copy made ahead), keeps the
// props that are out in the level in the order they were taken, recycles them one by one or all at once at a
// level set-up, and hands out one base physics material per kind. Process-wide; main thread only.
class MapPropLoadHelper : public SceneSingleton<MapPropLoadHelper> {
    ENG_COMPONENT(MapPropLoadHelper)
public:
    static constexpr const char* kTemplateFolder = "MapPropTemplate/";
    static constexpr const char* kMaterialPath = "Material/MapPropItem";
    static constexpr const char* kChainNodePath = "MapPropTemplate/Chain/ChainNode";

    MapPropLoadHelper();
    MapPropLoadHelper(const MapPropLoadHelper& other);
    ~MapPropLoadHelper() override;

    const cfg::LB_MapPropItem* _LB_MapPropItem = nullptr;
    const cfg::LB_MapPropItemStateSkin* LB_MapPropItemStateSkin = nullptr;
    const cfg::Tabrel_PlumoraSkinConfig* Tabrel_PlumoraSkinConfig = nullptr;
    const cfg::TabrelPlumora_Skin_Level_RelationshipConfig* TabrelPlumora_Skin_Level_RelationshipConfig = nullptr;
    const PlumoraSizeConfig* plumoraLevelSizeConfig = nullptr;
    // Master copies of the templates (inactive), by template name.
    std::map<std::string, eng::Handle<eng::Node>> mapPropTypeDict;
    std::map<cfg::MapPropType, std::shared_ptr<eng::PhysicsMaterial2D>> phySicsMatPool;
    std::shared_ptr<eng::PhysicsMaterial2D> mapPhySicsMat;
    // The props out in the level, in the order they were taken.
    std::vector<eng::Handle<MapPropItemBase>> outMapPropList;
    // The dropper of the level being played; set when it places a level's props.
    eng::Handle<Cloud_Level> levelCloud;

    // Loads the template of a row into a fresh inactive master copy named TemplateName; null (logged) when
    // the template does not exist or carries no map prop.
    eng::Node* LoadMapTemplate(const cfg::MapPropItem& mapPropItem);
    // A live prop for the row, set up and active, listed as out; null (logged) for a row without a usable
    // template. The caller places it and hands it its record.
    eng::Node* GetObj(const cfg::MapPropItem& mapPropItem);
    eng::Node* GetObj(int mapPropId);
    // Off the out list (when listed), back into its template's pool. A prop already idle is left alone.
    void RecycleObj(MapPropItemBase* mapPropItemBase);
    void RecycleTargetObjAll(const std::string& templateName);
    // Clears the level: every prop's force-recycle hook, then every template pool takes back what it handed
    // out (inactive), then the out list is emptied.
    void RecycleAllObj();
    // The base material of a kind, made from the shared material on the first request.
    std::shared_ptr<eng::PhysicsMaterial2D> GetPhysicsMat(cfg::MapPropType mapPropType);
    // Every row's template loaded with its pool (not needed for play: GetObj loads on demand).
    void InitPool();

    bool IsOut(const MapPropItemBase* prop) const;
    std::vector<MapPropItemBase*> OutProps() const;
    // The piece level whose skin type is that of the piece skin `skinId`; none (logged) for an unknown skin.
    std::optional<int> PlumoraLevelOfSkin(int skinId) const;

    // The links every chain and rope is built from, made from kChainNodePath on first use; null (logged) when
    // that template is missing.
    GObjPool<ChainNode>* ChainNodePool();

    // Runs `routine` on this manager (it lives as long as the game), for endings that must outlive a prop's
    // own activation.
    void Run(eng::Routine routine) { StartRoutine(std::move(routine)); }

protected:
    void OnInit() override;

private:
    std::unique_ptr<GObjPool<ChainNode>> chainNodePool;
};
