/*
 * Turns skin table rows into scene templates, preview sprites and random skin packs. OnInit
 * fetches the tables and fills the piece pools for the skins the player has chosen, so their
 * copies exist before they are needed. LoadSkinTemplate stores what it loads in skinTemplateDic;
 * LoadSkinBGTemplate reads that cache but does not add to it. Callers must expect null or an empty
 * result when a table, row or asset is absent.
 */
#include "play/SkinLoadHelper.h"

#include <algorithm>

#include "app/PMPoolManager.h"
#include "app/ResourceManager.h"
#include "app/SpTools.h"
#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "engine/core/Format.h"
#include "player/PlayerSave_PlayerDataManager.h"

std::string SkinLoadHelper::TemplatePath(const cfg::SkinData& skin) {
    const char* type = EnumName(skin.SkinType);
    // A type without a name yields an empty path, which LoadSkinTemplate treats as a missing
    // template.
    if (!type) return {};
    return std::string(kTemplateFolder) + type + "/" + skin.Name;
}

std::string SkinLoadHelper::BackgroundLayerPath(const std::string& skinName, const char* suffix) {
    return "Textures/BG/" + skinName + suffix;
}

void SkinLoadHelper::OnInit() {
    TabrelConfigController& tables = *TabrelConfigController::Instance();
    skinConfig = tables.GetTabrel_PlumoraSkinConfig();
    relationshipConfig = tables.GetTabrelPlumora_Skin_Level_RelationshipConfig();
    skinPackConfig = tables.GetLB_SkinPackConfig();
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    PMPoolManager* pools = PMPoolManager::Instance();
    // The tables are stored before this test, so the other methods can use them even when no pools
    // are filled.
    if (!record || !pools || !skinConfig || !relationshipConfig) return;
    for (const PlumoraSkinSave_Group& group : record->GetAllSkinSaveData()) {
        if (!group.PlumoraSkinDatas_Choose) continue;
        const cfg::SkinData* row = skinConfig->GetOrDefault(group.PlumoraSkinDatas_Choose->SkinID);
        if (!row || row->SkinTypeShop != cfg::SkinType_Shop::Plumora) continue;
        const auto* relation = relationshipConfig->GetBySkinType(row->SkinType);
        if (!relation) continue;
        // Levels above kPreFillLevel still get their pool set up, with a count of 0; the MakeAhead
        // below then supplies their copies.
        int count = relation->Level <= kPreFillLevel ? kPreFillCount : 0;
        eng::Node* face = LoadSkinTemplate(*row);
        pools->PreInitPool(face, count);
        if (ObjectPool* pool = face ? pools->GetPool(face->GetName()) : nullptr)
            pool->MakeAhead(MostShownAtOnce(relation->Level) - pool->Count());
    }
}

int SkinLoadHelper::MostShownAtOnce(int level) {
    if (level <= kPreFillLevel) return 24;
    // The estimate shrinks by 2 per level: on this branch level 7 gives 8 - 2 * 1 = 6 and level 8
    // gives 4. Higher levels stay at 2.
    if (level <= 8) return 8 - 2 * (level - 6);
    return 2;
}

std::shared_ptr<eng::Sprite> SkinLoadHelper::LoadSkinSprite(const cfg::SkinData& skin) {
    // A sprite made for the skin wins. Otherwise a background is cropped from its back layer, and
    // other types fall back to the preview of the piece level tied to their skin type.
    if (auto sprite = SpTools::GetSkinSprite(skin.Name)) return sprite;
    if (skin.SkinType == cfg::SkinType::BG) {
        auto back = ResourceManager::BuiltInResources().Load<eng::Texture>(BackgroundLayerPath(skin.Name, "_Back"));
        if (!back) return nullptr;
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->name = skin.Name;
        sprite->texture = back;
        // The scene's middle square (its horizon, trees and fence) fits a square cell.
        const float side = static_cast<float>(std::min(back->width, back->height));
        // A 1920 x 1080 texture gives a side of 1080 and a rect starting at (420, 0).
        sprite->rect = {(back->width - side) / 2, (back->height - side) / 2, side, side};
        return sprite;
    }
    // Falls back to the controller when OnInit has not stored the table yet.
    const auto* relation = relationshipConfig
                               ? relationshipConfig
                               : TabrelConfigController::Instance()->GetTabrelPlumora_Skin_Level_RelationshipConfig();
    const auto* row = relation ? relation->GetBySkinType(skin.SkinType) : nullptr;
    if (!row) return nullptr;
    return SpTools::GetPiecePreviewSprite(row->Level);
}

bool SkinLoadHelper::CheckTemplateSkin(const cfg::SkinData& skin) const {
    if (skin.SkinLoadMethod == cfg::Skin_LoadMethod::SceneObject) return true;
    ZelmorDebug::LogWarning("类型错误！");
    return false;
}

eng::Node* SkinLoadHelper::Cached(const std::string& name) {
    // The key is the name alone, without the type, so skins of different types must not share a
    // name.
    auto it = skinTemplateDic.find(name);
    if (it == skinTemplateDic.end()) return nullptr;
    if (eng::Node* proto = it->second ? it->second->Prototype() : nullptr) return proto;
    // An entry whose prototype is gone is dropped, so that LoadSkinTemplate loads it afresh and
    // replaces it.
    skinTemplateDic.erase(it);
    return nullptr;
}

eng::Node* SkinLoadHelper::LoadSkinTemplate(const cfg::SkinData& skin) {
    if (!CheckTemplateSkin(skin)) return nullptr;
    if (eng::Node* cached = Cached(skin.Name)) return cached;
    std::string path = TemplatePath(skin);
    ResourceManager* resources = ResourceManager::Instance();
    auto asset = resources && !path.empty() ? resources->Load<eng::TemplateAsset>(path) : nullptr;
    if (!asset || !asset->Prototype()) {
        ZelmorDebug::LogWarning(eng::Format("skin template missing: {0} (skin {1})", path, skin.SkinID));
        return nullptr;
    }
    // Stored only after a successful load, so a failed one is tried again on the next request.
    skinTemplateDic[skin.Name] = asset;
    return asset->Prototype();
}

eng::Task<eng::Handle<eng::Node>> SkinLoadHelper::LoadSkinBGTemplate(const cfg::SkinData& skin) {
    if (!CheckTemplateSkin(skin)) co_return eng::Handle<eng::Node>();
    if (eng::Node* cached = Cached(skin.Name)) co_return eng::Handle<eng::Node>(cached);
    std::string path = TemplatePath(skin);
    // Path and id are copied before the co_await because the caller's row may be gone when the
    // coroutine resumes; `skin` must not be read after it.
    int id = skin.SkinID;
    auto asset = co_await ResourceManager::BuiltInResources().LoadAsync<eng::TemplateAsset>(path);
    if (!asset || !asset->Prototype()) {
        ZelmorDebug::LogWarning(eng::Format("skin template missing: {0} (skin {1})", path, id));
        co_return eng::Handle<eng::Node>();
    }
    co_return eng::Handle<eng::Node>(asset->Prototype());
}

std::map<cfg::SkinType, PlumoraSkinSave> SkinLoadHelper::GetRandomSkinPack() {
    std::map<cfg::SkinType, PlumoraSkinSave> result;
    const auto* packs = skinPackConfig ? skinPackConfig : TabrelConfigController::Instance()->GetLB_SkinPackConfig();
    if (!packs) return result;
    // One pack is drawn per kind, and a kind without packs adds nothing to the result.
    for (cfg::SkinPackType kind : {cfg::SkinPackType::BG_PM, cfg::SkinPackType::Cloud}) {
        std::vector<const cfg::SkinPack*> ofKind;
        for (const cfg::SkinPack& pack : packs->DataList())
            if (pack.SkinPackType == kind) ofKind.push_back(&pack);
        if (ofKind.empty()) continue;
        // The index relies on GetRandom leaving out its upper bound: with 3 packs the call is (0,
        // 3) and only 0 to 2 are valid.
        const cfg::SkinPack* pick =
            ofKind[static_cast<std::size_t>(Utils::GetRandom(0, static_cast<int>(ofKind.size())))];
        for (const cfg::SkinData* skin : pick->SkinGains_Ref) {
            if (!skin) continue;
            PlumoraSkinSave save;
            save.SetData(skin->SkinType, skin->SkinID);
            // emplace keeps the first entry of a skin type, so a BG_PM pack takes precedence over
            // a Cloud pack that holds the same type.
            result.emplace(skin->SkinType, save);
        }
    }
    return result;
}
