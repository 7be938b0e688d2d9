/*
 * Connects the widget's two buttons to caller-supplied actions and keeps the room number in the
 * text element itself, so SetData and GetRoomNum work on the displayed string. Missing elements
 * are skipped, and without a text the number reads as empty.
 */
#include "duel/ShareComponent.h"

void ShareComponent::AddListener(std::function<void()> onClickShare, std::function<void()> onClickCopy) {
    if (eng::Button* share = btn_Share.Get())
        share->onClick.AddListener([onClickShare] {
            if (onClickShare) onClickShare();
        });
    if (eng::Button* copy = btn_Copy.Get())
        copy->onClick.AddListener([onClickCopy] {
            if (onClickCopy) onClickCopy();
        });
}

void ShareComponent::SetData(const std::string& roomNum) {
    if (eng::Text* t = txt_RoomNum.Get()) t->SetText(roomNum);
}

std::string ShareComponent::GetRoomNum() const { return txt_RoomNum ? txt_RoomNum->GetText() : std::string(); }
