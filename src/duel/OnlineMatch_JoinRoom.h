#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "duel/OnlineMatch_Rand.h"

class TextLoading;
namespace eng {
class InputField;
}

// The join-room panel: the player types or pastes a friend's room number, the duel manager resolves it
// through the ranking service and joins; both cards slide in and the shared countdown runs. A failure
// returns to entering with a message; exit leads home.
class OnlineMatch_JoinRoom : public OnlineMatch_Rand {
    ENG_COMPONENT(OnlineMatch_JoinRoom)
public:
    static constexpr int kMaxDigits = 10;
    static constexpr int kFieldLimit = 24;  // room for blanks around a pasted number

    OnlineMatch_JoinRoom() = default;
    OnlineMatch_JoinRoom(const OnlineMatch_JoinRoom& other) : OnlineMatch_Rand(other) {}

    eng::Handle<eng::Text> roomStateText;
    eng::Handle<TextLoading> finLoding;
    eng::Handle<eng::Button> btn_exit, btn_join, btn_Paste;
    eng::Handle<eng::InputField> btn_inputText;
    eng::Handle<MatchPlayer> ownMatch_Middle;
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

    // The room number as sent: blanks around it and a leading "+" are accepted, then at most kMaxDigits
    // digits within the signed 32-bit range; the canonical decimal of the value. Negatives and anything
    // else: none.
    static std::optional<std::string> CanonicalRoomNumber(std::string_view text);

    void ShowJoining(bool isShow);
    void JoinRoomWithNumber(const std::string& roomId);
    void JoinRoomWithExternal(const std::string& roomId);
    void OnClickJoin();
    void OnClickPaste();
    void OnClickExit();
    void OnEndEditBtn_inputText(const std::string& text);
    void setAllMatchData(const MatchData& data);
    void OnGetZelmorRoomGUID(bool success, const std::string& roomName);
    void OnJoinRoomFail();
    void OnDisconnectedByMaxTry();
    bool Joining() const { return joining_; }

private:
    static eng::Task<void> Join(eng::Handle<OnlineMatch_JoinRoom> self, std::string number);
    bool joining_ = false;
};
