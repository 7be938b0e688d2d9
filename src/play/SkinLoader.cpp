/*
 * Turns a skin type or a skin id into something visible in the slot. Both SetData forms choose a
 * table row for plumoraSkin and call Load, which branches on the row's load method to a sprite for
 * img_Show or to a template. Piece templates are fetched at once and background templates through
 * a coroutine, and both end in ShowTemplate, which swaps the pooled instance and runs AfterLoad.
 * The static lookups ask the configuration controller for the table, while the slot's own loads go
 * through the pointer kept by SkinTable.
 */
#include "play/SkinLoader.h"

#include "app/PMPoolManager.h"
#include "app/ZelmorDebug.h"
#include "config/TableRules.h"
#include "config/TabrelConfigController.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "play/SkinLoadHelper.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace {
constexpr const char* kNotFitting = "文件不适配，不作操作";
constexpr const char* kUnknownSkin = "未找到对应皮肤，使用默认";
}  // namespace

SkinLoader::SkinLoader(const SkinLoader& other) : Component(other) { eng::CopyFields(*this, other); }

void SkinLoader::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

const cfg::Tabrel_PlumoraSkinConfig* SkinLoader::SkinTable() {
    // Only a found table is kept: after a null answer the next call asks again.
    if (!tabrel_PlumoraSkinConfig)
        tabrel_PlumoraSkinConfig = TabrelConfigController::Instance()->GetTabrel_PlumoraSkinConfig();
    return tabrel_PlumoraSkinConfig;
}

std::optional<PlumoraSkinSave> SkinLoader::GetDefaultSkinBySkinType(cfg::SkinType type) {
    const auto* table = TabrelConfigController::Instance()->GetTabrel_PlumoraSkinConfig();
    const cfg::SkinData* row = table ? cfg::DefaultSkinOf(*table, type) : nullptr;
    if (!row) return std::nullopt;
    PlumoraSkinSave ref;
    ref.SetData(row->SkinType, row->SkinID);
    return ref;
}

const cfg::SkinData* SkinLoader::ChosenSkin(cfg::SkinType type, const cfg::Tabrel_PlumoraSkinConfig* table) {
    PlumoraSkinSave_Group* group = nullptr;
    // Without a save record the group stays null and the result is null, which Load later turns
    // into the type's first row.
    if (PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance())
        group = record->GetPlumoraSkinSaveData(type);
    if (!group || !group->PlumoraSkinDatas_Choose) return nullptr;
    if (!table) table = TabrelConfigController::Instance()->GetTabrel_PlumoraSkinConfig();
    if (!table) return nullptr;
    const cfg::SkinData* row = table->GetOrDefault(group->PlumoraSkinDatas_Choose->SkinID);
    // The id alone is not enough, since it may name a row of another type; such a row is treated
    // like a missing one.
    if (row && row->SkinType == type) return row;
    // A stale save: the choice is gone from the table.
    ZelmorDebug::LogWarning(kUnknownSkin);
    auto fallback = GetDefaultSkinBySkinType(type);
    return fallback ? table->GetOrDefault(fallback->SkinID) : nullptr;
}

void SkinLoader::SetData(cfg::SkinType type) {
    skin_Type = type;
    plumoraSkin = ChosenSkin(type, SkinTable());
    Load();
}

void SkinLoader::SetData(int skinID, cfg::SkinType type) {
    skin_Type = type;
    const auto* table = SkinTable();
    const cfg::SkinData* row = table ? table->GetOrDefault(skinID) : nullptr;
    if (row && row->SkinType == type) {
        plumoraSkin = row;
    } else {
        ZelmorDebug::LogWarning(kUnknownSkin);
        auto fallback = GetDefaultSkinBySkinType(type);
        plumoraSkin = fallback && table ? table->GetOrDefault(fallback->SkinID) : nullptr;
    }
    Load();
}

void SkinLoader::Load() {
    // Reached when SetData found neither a choice nor a default, or when Refresh runs before any
    // SetData. The row found here is stored, so later refreshes show the same one.
    if (!plumoraSkin) {
        const auto* table = SkinTable();
        const auto* rows = table ? table->DataMap_SkinType().Find(skin_Type) : nullptr;
        if (!rows || rows->empty()) {
            ZelmorDebug::LogWarning(eng::Format("no skin of type {0}; {1}", static_cast<int>(skin_Type), kNotFitting));
            return;
        }
        plumoraSkin = rows->front();
    }
    switch (plumoraSkin->SkinLoadMethod) {
        case cfg::Skin_LoadMethod::SceneObject:
            Load_Template();
            break;
        case cfg::Skin_LoadMethod::Sprite:
            Load_Sprite();
            break;
        default:
            break;
    }
}

void SkinLoader::Load_Sprite() {
    SkinLoadHelper* helper = SkinLoadHelper::Instance();
    auto sprite = helper ? helper->LoadSkinSprite(*plumoraSkin) : nullptr;
    // A null sprite is handed to the image too; the warning below is for a slot that has no image.
    if (eng::Image* img = img_Show.Get()) {
        img->SetSprite(sprite);
        return;
    }
    ZelmorDebug::LogWarning(kNotFitting);
}

void SkinLoader::Load_Template() {
    if (plumoraSkin->SkinType == cfg::SkinType::BG) {
        Load_BGTemplate();
        return;
    }
    SkinLoadHelper* helper = SkinLoadHelper::Instance();
    ShowTemplate(helper ? helper->LoadSkinTemplate(*plumoraSkin) : nullptr);
}

// The coroutine gets a handle instead of this, because the slot may be gone before the template
// arrives, and its own row pointer, so a later SetData does not change which skin this load
// fetches.
void SkinLoader::Load_BGTemplate() { LoadBGAsync(eng::Handle<SkinLoader>(this), plumoraSkin).Forget(); }

eng::Task<void> SkinLoader::LoadBGAsync(eng::Handle<SkinLoader> self, const cfg::SkinData* skin) {
    SkinLoadHelper* helper = SkinLoadHelper::Instance();
    if (!helper || !skin) co_return;
    eng::Handle<eng::Node> templateObj = co_await helper->LoadSkinBGTemplate(*skin);
    // The handle is resolved again after the wait; if the slot is gone, the result is dropped.
    if (SkinLoader* loader = self.Get()) loader->ShowTemplate(templateObj.Get());
}

eng::Node* SkinLoader::LoadParent() {
    if (eng::Node* n = trans_LoadParent.Get()) return n;
    return GetNode();
}

void SkinLoader::ShowTemplate(eng::Node* templateObj) {
    PMPoolManager* pools = PMPoolManager::Instance();
    eng::Node* instance = templateObj && pools ? pools->TakeOut(templateObj) : nullptr;
    // Leaves before tempObj is touched, so after a failed load the previous instance stays on
    // show.
    if (!instance) {
        ZelmorDebug::LogWarning(kNotFitting);
        return;
    }
    instance->SetActive(true);
    instance->SetParent(LoadParent(), false);
    instance->SetLocalScale(1);
    instance->SetLocalPosition({0, 0, 0});
    // The old instance goes back only after the new one was taken, so the pool cannot hand out the
    // very instance still on show when the same skin is loaded again.
    if (eng::Node* previous = tempObj.Get(); previous && previous != instance) pools->PutBack(previous);
    tempObj = instance;
    AfterLoad(instance);
}

void SkinLoader::AfterLoad(eng::Node* obj) {
    // The callbacks come before the fit, so a width they change is already counted in the scale.
    if (AfterLoadCallBackG) AfterLoadCallBackG(obj);
    if (AfterLoadCallBack) AfterLoadCallBack();
    if (isOffsetScaleByParent) OffsetScaleByParent();
}

void SkinLoader::OffsetScaleByParent() {
    eng::Node* obj = tempObj.Get();
    if (!obj) return;
    if (!parent_Trans_Load_Rect) parent_Trans_Load_Rect = LoadParent()->GetOrAddComponent<eng::RectTransform>();
    tempObj_Rect = obj->GetOrAddComponent<eng::RectTransform>();
    float width = tempObj_Rect->GetWidth();
    // Stops before dividing by a zero, negative or NaN width, leaving the scale at the 1 set by
    // ShowTemplate.
    if (!(width > 0)) return;
    // A parent 150 wide and an instance 100 wide give 1.5 on all axes.
    float s = parent_Trans_Load_Rect->GetWidth() / width;
    obj->SetLocalScale({s, s, s});
    obj->SetLocalEulerAngles({0, 0, 0});
}
