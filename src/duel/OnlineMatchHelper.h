#pragma once
#include <string>

// The way in for a room number that reaches the game from outside the matchmaking window: at home it
// closes whatever covers the home window and starts joining at once; anywhere else the number only lands
// in the clipboard, with a message to go home and join from there.
class OnlineMatchHelper {
public:
    static void JoinRoomWithNumber(const std::string& roomId);
};
