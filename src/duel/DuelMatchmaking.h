#pragma once
#include <string>

#include "duel/PvpStates.h"

// Where matchmaking stands (ZelmorPvpState) and how this player came to the duel: the room kind asked
// for, how the player entered, who the opponent is, the room's numbers and names, the failed searches in a
// row and whether the other player left. It holds the state's rules; the duel manager acts on them.
// Main thread only.
class DuelMatchmaking {
public:
    // Failed random searches retried in a row before the service counts as busy.
    static constexpr int kMaxSearchRetries = 3;

    ZelmorPvpState State() const { return state_; }
    void State(ZelmorPvpState state) { state_ = state; }
    ZelmorCreateRoomType RoomKind() const { return roomKind_; }
    void RoomKind(ZelmorCreateRoomType kind) { roomKind_ = kind; }
    PvpPlayerRoomIdentity EnteredBy() const { return enteredBy_; }
    void EnteredBy(PvpPlayerRoomIdentity how) { enteredBy_ = how; }
    PvpPlayerIdentity Opponent() const { return opponent_; }
    bool AgainstPerson() const { return opponent_ == PvpPlayerIdentity::RealPeople; }

    // A search for a person starts.
    void WantMatch();
    // The random-match window gave up on a person: the duel is the computer's, and the link's end that
    // follows only returns the state to None.
    void FallBackToBot();
    // The other player came into this master's room: matched when a search was on; false when it was not.
    bool OtherEntered();
    // One more try of a random search that failed; false once the tries in a row are spent.
    bool RetrySearch();
    void SearchesRestart() { searchRetries_ = 0; }

    // What the loss of the link asks for, by state; the state moves on as it says.
    enum class AfterLinkLost { Nothing, Reconnect, ForcedExit };
    AfterLinkLost LinkLost(bool playing);

    // The other player left: meaningful, and written, only in a duel against a person.
    bool OtherLeft() const { return AgainstPerson() && otherLeft_; }
    void OtherLeft(bool left) {
        if (AgainstPerson()) otherLeft_ = left;
    }

    // The readable number of the room (the created room's, or the one typed to join), the service's name of
    // the room the number named, and the name of the room last joined.
    const std::string& RoomNumber() const { return roomNumber_; }
    void RoomNumber(std::string number) { roomNumber_ = std::move(number); }
    const std::string& NumberedRoomName() const { return numberedRoomName_; }
    void NumberedRoomName(std::string name) { numberedRoomName_ = std::move(name); }
    const std::string& JoinedRoomName() const { return joinedRoomName_; }
    void JoinedRoomName(std::string name) { joinedRoomName_ = std::move(name); }
    // A created room waits for the service to let its creator in before its number can be read.
    bool CreatedRoomWaitsForNumber() const { return createdRoomWaitsForNumber_; }
    void CreatedRoomWaitsForNumber(bool waits) { createdRoomWaitsForNumber_ = waits; }

private:
    ZelmorPvpState state_ = ZelmorPvpState::None;
    ZelmorCreateRoomType roomKind_ = ZelmorCreateRoomType::Rand;
    PvpPlayerRoomIdentity enteredBy_ = PvpPlayerRoomIdentity::None;
    PvpPlayerIdentity opponent_ = PvpPlayerIdentity::RealPeople;
    std::string roomNumber_;
    std::string numberedRoomName_;
    std::string joinedRoomName_;
    int searchRetries_ = 0;
    bool createdRoomWaitsForNumber_ = false;
    bool otherLeft_ = false;
};
