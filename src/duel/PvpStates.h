#pragma once
#include <cstdint>

#include "play/GadgetUseEnum.h"

// Matchmaking state of the duel manager.
enum class ZelmorPvpState { None = 0, WantMatch = 1, CanelMatch = 2, AlreadyMatch = 3, Gaming = 4, Over = 5 };
// Room kind chosen before a search.
enum class ZelmorCreateRoomType { Rand = 0, CreateRoom = 1, JoinRoom = 2 };
// Who the opponent is.
enum class PvpPlayerIdentity { RealPeople = 0, AI = 1 };
// How the player entered the duel.
enum class PvpPlayerRoomIdentity { None = 0, Rand = 1, Create = 2, Join = 3 };

const char* ZelmorPvpStateName(ZelmorPvpState state);
