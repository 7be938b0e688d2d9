/*
 * Fills the named children of a target icon from a target setting: a sprite or a display piece for
 * the picture, a name when there is no sprite, then the count or the met mark. ShowTargetItem can
 * run again on the same icon because it first clears the display piece of the previous run.
 * ShowTargetCount changes only the number and the mark. Children are looked up by name on each
 * call, and missing ones are skipped.
 */
#include "level/TargetItem.h"

#include <string>

#include "app/ResourceManager.h"
#include "app/SpTools.h"
#include "config/LevelModeTables.h"
#include "config/cfg/Records.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"
#include "level/MapPropLoadHelper.h"
#include "level/PMLevelDataManager.h"
#include "level/Plumora_Level.h"
#include "play/SkinLoadHelper.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/LocalizationMgr.h"

namespace {

// ShowDisplayPiece gives the instance this name, and both the release and the clearing in
// ShowTargetItem find it by the same name.
constexpr const char* kDisplayPiece = "plumora_Level";

// A piece that only shows: a buffed-piece target wears its buff on it.
void ShowDisplayPiece(eng::Node* picture, int level, int buffId) {
    auto asset = ResourceManager::Instance()->Load<eng::TemplateAsset>(Plumora_Level::kTemplatePath);
    eng::Node* prototype = asset ? asset->Prototype() : nullptr;
    auto* rect = picture ? picture->GetComponent<eng::RectTransform>() : nullptr;
    if (!prototype || !rect) return;
    eng::Node* node = eng::Node::Instantiate(prototype, picture);
    // Named before the component check, so that even an instance without the component is found
    // and destroyed next time.
    node->SetName(kDisplayPiece);
    node->SetActive(true);
    auto* pm = node->GetComponent<Plumora_Level>();
    if (!pm) return;
    // Set up and given its level before the width is read below, and the buff goes on last, once
    // the piece is scaled.
    pm->Init();
    pm->SetPlumora(level, true);
    pm->SetOnlyShow(true);
    node->SetLocalPosition({0, 0, 0});
    // The piece is sized in box units; the icon in canvas units.
    const float width = pm->rectTransform ? pm->rectTransform->GetWidth() : 0;
    // An icon 120 wide and a piece 1.5 wide give scale 80. An unknown or zero width falls back to
    // 1.
    node->SetLocalScale(width > 0 ? rect->GetWidth() / width : 1);
    pm->AddBuff(buffId);
}

}  // namespace

bool IsRewardTarget(const TargetSetting& target) {
    if (target.TargetsType != TargetTranType::MapProp) return false;
    if (!PMLevelDataManager::Instance()->GetIsRewardMode()) return false;
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    // A table that is not loaded or an id without a row makes the target an ordinary one.
    const cfg::MapPropItem* row = props->_LB_MapPropItem ? props->_LB_MapPropItem->GetById(target.TargetId) : nullptr;
    return row && row->IsRewardItem;
}

// Takes the buffs off but leaves the node in place. A null icon or one without a display piece is
// fine.
void ReleaseTargetItem(eng::Node* icon) {
    eng::Node* shown = icon ? icon->DeepFind(kDisplayPiece) : nullptr;
    if (auto* pm = shown ? shown->GetComponent<Plumora_Level>() : nullptr) pm->RemoveAllBuff();
}

void ShowTargetItem(eng::Node* icon, const TargetSetting& target, int count) {
    if (!icon) return;
    // Buffs come off while the display piece can still be found, so the release precedes the
    // destroy.
    ReleaseTargetItem(icon);
    if (eng::Node* old = icon->DeepFind(kDisplayPiece)) eng::Node::Destroy(old);
    std::shared_ptr<eng::Sprite> sprite;
    const bool piece =
        target.TargetsType == TargetTranType::Plumora || target.TargetsType == TargetTranType::Plumora_Buff;
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    // Looked up for prop targets only. It stays null for pieces, so a piece whose skin gives no
    // level skips both branches below and ends without a sprite.
    const cfg::MapPropItem* propRow =
        !piece && props->_LB_MapPropItem ? props->_LB_MapPropItem->GetById(target.TargetId) : nullptr;
    // Piece levels start at 1: 0 is no piece (a plain int, as GCC cannot follow an optional through here).
    const int level = piece ? props->PlumoraLevelOfSkin(target.TargetId).value_or(0) : 0;
    if (level > 0) {
        if (const cfg::SkinData* skin = PlayerSave_PlayerDataManager::Instance()->GetPlumoraNowSkinSave(level))
            sprite = SkinLoadHelper::Instance()->LoadSkinSprite(*skin);
    } else if (propRow && props->LB_MapPropItemStateSkin) {
        // A prop target shows its kind as it looks on its last hit point.
        if (const cfg::MapPropItemStateSkin* skin =
                cfg::PropStateSkin(*props->LB_MapPropItemStateSkin, propRow->MapPropType, 1))
            sprite = SpTools::GetMapPropSkinSprite(skin->SpriteName);
    }
    eng::Node* imgNode = icon->DeepFind("img_Target");
    // A display piece needs a known level, a buffed-piece target and a picture node to hang under.
    const bool buffed = level > 0 && target.TargetsType == TargetTranType::Plumora_Buff && imgNode;
    if (auto* img = imgNode ? imgNode->GetComponent<eng::Image>() : nullptr) {
        img->SetSprite(sprite);
        // The display piece draws the skin itself, with the buff around it.
        img->SetEnabled(!buffed);
        // The sprite decides visibility even when the image itself is disabled: the display piece
        // is a child of this node and shows only while the node is active.
        imgNode->SetActive(sprite != nullptr);
    }
    if (buffed) ShowDisplayPiece(imgNode, level, target.buffeId);
    if (eng::Node* label = icon->DeepFind("txt_TargetName")) {
        // The name replaces a missing picture: the prop row's own name if there is a row, else the
        // localized "Prop".
        label->SetActive(sprite == nullptr);
        std::string name = LocalizationMgr::GetString("Prop");
        if (propRow) name = propRow->Name;
        if (auto* text = label->GetComponent<eng::Text>()) text->SetText(name);
    }
    // Reward icons return early, so count is ignored for them and the met mark stays hidden.
    if (IsRewardTarget(target)) {
        // A reward icon starts at what was collected: nothing yet.
        if (eng::Node* num = icon->DeepFind("targetNum"))
            if (auto* text = num->GetComponent<eng::Text>()) text->SetText("0");
        if (eng::Node* done = icon->DeepFind("completeImg")) done->SetActive(false);
        if (eng::Node* num = icon->DeepFind("targetNum")) num->SetActive(true);
        return;
    }
    ShowTargetCount(icon, count);
}

// A count of 5 shows "5" without the mark; 0 or less hides the number and shows the mark. With
// reward set, 0 gives an empty text, but the number node stays active and no mark appears.
void ShowTargetCount(eng::Node* icon, int count, bool reward) {
    if (!icon) return;
    const bool met = !reward && count <= 0;
    if (eng::Node* num = icon->DeepFind("targetNum")) {
        if (auto* text = num->GetComponent<eng::Text>()) text->SetText(count > 0 ? std::to_string(count) : "");
        num->SetActive(!met);
    }
    if (eng::Node* done = icon->DeepFind("completeImg")) done->SetActive(met);
}
