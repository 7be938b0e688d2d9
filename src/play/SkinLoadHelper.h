#pragma once
#include <map>
#include <memory>
#include <string>

#include "app/SceneSingleton.h"
#include "config/cfg/Enums.h"
#include "engine/assets/Texture.h"
#include "engine/core/Handle.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/task/Task.h"
#include "player/SaveGroups.h"

namespace cfg {
class SkinData;
class Tabrel_PlumoraSkinConfig;
class TabrelPlumora_Skin_Level_RelationshipConfig;
class LB_SkinPackConfig;
}  // namespace cfg

// The skin assets: sprites of the piece-skin atlas, skin templates ("SkinTemplate/" + skin type + "/" +
// name, cached by name for the life of the helper) and background templates (loaded asynchronously,
// not cached). At start-up it pre-fills the template pools of the chosen piece faces. Main thread only.
class SkinLoadHelper : public SceneSingleton<SkinLoadHelper> {
    ENG_COMPONENT(SkinLoadHelper)
public:
    static constexpr const char* kTemplateFolder = "SkinTemplate/";
    // Ready copies made at start-up for the chosen face of a level up to kPreFillLevel, none above.
    static constexpr int kPreFillLevel = 5;
    static constexpr int kPreFillCount = 5;
    // How many copies of a level's face a game can show at once (a box full of small pieces, those in a merge
    // included): the rest beyond the ready ones are built ahead at start-up, outside the scene.
    static int MostShownAtOnce(int level);

    SkinLoadHelper() = default;
    SkinLoadHelper(const SkinLoadHelper& other) : SceneSingleton(other) {}

    // "SkinTemplate/Plumora_3/fruit_03_grape"; empty for a type without a name.
    static std::string TemplatePath(const cfg::SkinData& skin);
    // A layered background's picture: "Textures/BG/<name>_Back" (the scene) or "_Front" (the strip).
    static std::string BackgroundLayerPath(const std::string& skinName, const char* suffix);

    // The atlas sprite named after the skin, whatever its load method. A piece skin that the atlas does
    // not name shows the generated preview of its level ("Plumora_3_Preview"), a layered background its
    // back scene.
    std::shared_ptr<eng::Sprite> LoadSkinSprite(const cfg::SkinData& skin);
    // The template's prototype, or null ("类型错误！" for a sprite skin, a warning naming a missing one).
    eng::Node* LoadSkinTemplate(const cfg::SkinData& skin);
    // The same for backgrounds, in a later frame; a cached template answers at once.
    eng::Task<eng::Handle<eng::Node>> LoadSkinBGTemplate(const cfg::SkinData& skin);
    // One background-and-piece pack and one dropper pack, drawn at random, as skin type -> skin. A kind
    // without packs adds nothing; of two skins of one type, the first stays.
    std::map<cfg::SkinType, PlumoraSkinSave> GetRandomSkinPack();

    std::map<std::string, std::shared_ptr<eng::TemplateAsset>, std::less<>> skinTemplateDic;
    const cfg::Tabrel_PlumoraSkinConfig* skinConfig = nullptr;
    const cfg::TabrelPlumora_Skin_Level_RelationshipConfig* relationshipConfig = nullptr;
    const cfg::LB_SkinPackConfig* skinPackConfig = nullptr;

protected:
    void OnInit() override;

private:
    bool CheckTemplateSkin(const cfg::SkinData& skin) const;
    eng::Node* Cached(const std::string& name);
};
