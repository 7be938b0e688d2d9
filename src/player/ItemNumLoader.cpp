/*
 * Writes one item's owned count into a label and passes button clicks on to onClick. SetData
 * chooses the item and draws it at once; after that, the subscription taken in Awake redraws the
 * count on item changes.
 */
#include "player/ItemNumLoader.h"

#include <string>

#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "player/PlayerSave_PlayerDataManager.h"

void ItemNumLoader::Awake() {
    if (btn_Click)
        btn_Click->onClick.AddListener(eng::HandlerKey{this, 1}, [this] {
            if (onClick) onClick();
        });
    // The notice carries no item id, so Refresh reads the count of id_ again whichever item
    // changed.
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        itemSubscription_ = player->onItemChange.Subscribe([this] { Refresh(); });
}

void ItemNumLoader::SetData(int id) {
    id_ = id;
    Refresh();
}

// Shows the count, 0 included; the no-item marker stays hidden (its own window decides otherwise).
void ItemNumLoader::Refresh() {
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    if (!player) return;
    int num = player->GetItem(id_).num;
    if (txt_Num) {
        txt_Num->GetNode()->SetActive(true);
        txt_Num->SetText(std::to_string(num));
    }
    if (obj_NoItem) obj_NoItem->SetActive(false);
}

void ItemNumLoader::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
