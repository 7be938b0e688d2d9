/*
 * Fills one player's row through handles that may be unbound: a missing text, image or switch is
 * skipped, and a null avatar keeps the current picture.
 */
#include "duel/PlayerInRoom.h"

#include "ui/GSwitchButon.h"

void PlayerInRoom::Set(const std::string& name, eng::Color colour, std::shared_ptr<eng::Sprite> avatar) {
    if (eng::Text* t = txt_name.Get()) {
        t->SetText(name);
        t->SetColor(colour);
    }
    if (eng::Image* image = img_avatar.Get(); image && avatar) image->SetSprite(std::move(avatar));
}

void PlayerInRoom::SetIsReady(bool isReady) {
    if (GSwitchButon* s = switchIsReady.Get()) s->SetState(isReady);
}

void PlayerInRoom::Clear() { SetIsReady(true); }
