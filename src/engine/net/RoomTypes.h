#pragma once
#include <cstdint>
#include <string>

#include "engine/net/RoomValue.h"

namespace eng {

// Where a room client stands. "Connected and ready" is ConnectedToMaster or Joined; Connecting, Joining,
// Leaving and Disconnecting are transitions, during which the caller waits for the callbacks.
enum class RoomClientState : uint8_t {
    Disconnected,
    Connecting,
    ConnectedToMaster,
    Joining,
    Joined,
    Leaving,
    Disconnecting
};
const char* RoomClientStateName(RoomClientState state);

enum class DisconnectCause : uint8_t {
    None,
    ConnectFailed,
    ClientTimeout,
    ServerTimeout,
    ByServer,
    ByClient,
    VersionMismatch
};
const char* DisconnectCauseName(DisconnectCause cause);

// Why a room operation failed.
enum class RoomErrorCode : uint8_t { RoomNotFound = 1, RoomFull, RoomClosed, ServerFull, InvalidOperation, Timeout };
const char* RoomErrorCodeName(RoomErrorCode code);

// Who receives a raised event.
enum class RoomReceivers : uint8_t { Others = 0, All = 1, MasterClient = 2 };

// Who runs a remote call. AllThroughServer reaches every client, the sender too, in the server's order.
enum class CallTarget : uint8_t { Others = 0, All = 1, MasterClient = 2, AllThroughServer = 3 };

struct RoomOptions {
    uint8_t maxPlayers = 2;
    bool visible = true;
    bool publishUserId = true;
};

// One player of the room as this client knows it.
struct RoomPlayer {
    int32_t actor = 0;
    std::string userId;
    std::string nickname;
    RoomMap properties;
    bool isLocal = false;
};

struct RoomVector3 {
    float x = 0, y = 0, z = 0;
};
struct RoomQuaternion {
    float x = 0, y = 0, z = 0, w = 1;
};

// Who sent what a client receives; the sender is the server's stamp, never the peer's claim.
struct RoomMessageInfo {
    int32_t sender = 0;
    int32_t serverTime = 0;
};

}  // namespace eng
