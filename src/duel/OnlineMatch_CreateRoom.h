#pragma once
#include "duel/OnlineMatch_Rand.h"

class TextLoading;

// The create-room panel: asks the duel manager for a private room, shows the readable number the ranking
// service hands out for it, waits for the friend, then the shared countdown into the duel. No computer
// opponent here. Any failure before the match leads home.
class OnlineMatch_CreateRoom : public OnlineMatch_Rand {
    ENG_COMPONENT(OnlineMatch_CreateRoom)
public:
    OnlineMatch_CreateRoom() = default;
    OnlineMatch_CreateRoom(const OnlineMatch_CreateRoom& other) : OnlineMatch_Rand(other) {}

    eng::Handle<eng::Text> roomStateText;
    eng::Handle<TextLoading> finLoding;
    eng::Handle<eng::Text> RoomNumberText;
    eng::Handle<eng::Node> mFindingParent;

    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnBeforeHide(const UIWindowContextDataPtr&) override {}
    void Find() override;
    void Cancel() override;
    void OnTriggerMatchSuccess(const eng::RoomPlayer& player) override;
    void OnMatchSuccess(const MatchData& data) override;
    bool IsHideInspector() const override { return true; }
    void OnClickButton(const std::string& name) override;

    void ShowCreating(bool isShow);
    void setSelfMatchData();
    void setOtherMatchData(const MatchData& data);
    void OnGetZelmorRoomID(bool success, const std::string& roomId);
    void OnCreateRoomFail();
    void OnDisconnectedByMaxTry();
    // The toast of a copy button; the number goes to the clipboard as well.
    void OnClickCopy();

private:
    static eng::Task<void> Create(eng::Handle<OnlineMatch_CreateRoom> self);
};
