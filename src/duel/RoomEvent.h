/*
 * Declares the notices through which room creation, joining, leaving and player changes reach
 * their subscribers. As inline static members the events are program-wide objects shared by every
 * including file, so no RoomEvent instance has to be made or passed around.
 */
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/net/RoomTypes.h"

// Room notices of the duel manager; windows subscribe while they exist. Main thread only.
struct RoomEvent {
    static inline eng::Event<> JoinRoomSuc;
    static inline eng::Event<> JoinRoomFailed;
    static inline eng::Event<const std::string&> JoinRandomRoomFail;
    static inline eng::Event<bool, const std::string&> OnGetZelmorRoomID;
    static inline eng::Event<bool, const std::string&> OnGetZelmorRoomGUID;
    static inline eng::Event<> OnCreateRoomFail;
    static inline eng::Event<const eng::RoomPlayer&> PlayerEnter;
    static inline eng::Event<const eng::RoomPlayer&> PlayerLeave;
    static inline eng::Event<> OnLeaveRoom;
    static inline eng::Event<> LoadGameSuc;
    static inline eng::Event<> OnTriggerOtherPlayerLeave;
};
