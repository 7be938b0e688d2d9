#include "level/TargetItem.h"

#include <string>

#include "app/SpTools.h"
#include "config/LevelModeTables.h"
#include "config/cfg/Records.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "level/MapPropLoadHelper.h"
#include "play/SkinLoadHelper.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/LocalizationMgr.h"

void ShowTargetItem(eng::Node* icon, const TargetSetting& target, int count) {
    if (!icon) return;
    std::shared_ptr<eng::Sprite> sprite;
    const bool piece =
        target.TargetsType == TargetTranType::Plumora || target.TargetsType == TargetTranType::Plumora_Buff;
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    const cfg::MapPropItem* propRow =
        !piece && props->_LB_MapPropItem ? props->_LB_MapPropItem->GetById(target.TargetId) : nullptr;
    if (piece) {
        if (const std::optional<int> level = props->PlumoraLevelOfSkin(target.TargetId))
            if (const cfg::SkinData* skin = PlayerSave_PlayerDataManager::Instance()->GetPlumoraNowSkinSave(*level))
                sprite = SkinLoadHelper::Instance()->LoadSkinSprite(*skin);
    } else if (propRow && props->LB_MapPropItemStateSkin) {
        // A prop target shows its kind as it looks on its last hit point.
        if (const cfg::MapPropItemStateSkin* skin =
                cfg::PropStateSkin(*props->LB_MapPropItemStateSkin, propRow->MapPropType, 1))
            sprite = SpTools::GetMapPropSkinSprite(skin->SpriteName);
    }
    eng::Node* imgNode = icon->DeepFind("img_Target");
    if (auto* img = imgNode ? imgNode->GetComponent<eng::Image>() : nullptr) {
        img->SetSprite(sprite);
        imgNode->SetActive(sprite != nullptr);
    }
    if (eng::Node* label = icon->DeepFind("txt_TargetName")) {
        label->SetActive(sprite == nullptr);
        std::string name = LocalizationMgr::GetString("Prop");
        if (propRow) name = propRow->Name;
        if (auto* text = label->GetComponent<eng::Text>()) text->SetText(name);
    }
    ShowTargetCount(icon, count);
}

void ShowTargetCount(eng::Node* icon, int count) {
    if (!icon) return;
    if (eng::Node* num = icon->DeepFind("targetNum"))
        if (auto* text = num->GetComponent<eng::Text>()) text->SetText(count > 0 ? std::to_string(count) : "");
    if (eng::Node* done = icon->DeepFind("completeImg")) done->SetActive(count <= 0);
}
