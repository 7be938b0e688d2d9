#pragma once
#include <cstdint>
#include <string>

#include "engine/net/RoomTypes.h"

namespace eng {

class NetObject;
class RoomClient;

// Receiver of a room client's callbacks; every one runs inside RoomClient::Service on the main thread.
// All are no-ops by default. A receiver registers with a client and is unregistered when destroyed.
class RoomCallbacks {
public:
    RoomCallbacks() = default;
    RoomCallbacks(const RoomCallbacks&) {}
    RoomCallbacks& operator=(const RoomCallbacks&) { return *this; }
    virtual ~RoomCallbacks();

    virtual void OnConnected() {}
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    // Kept for the callback list the game expects; one fixed server never raises them.
    virtual void OnRegionListReceived() {}
    virtual void OnCustomAuthenticationResponse() {}
    virtual void OnCustomAuthenticationFailed(const std::string& /*message*/) {}
    virtual void OnFriendListUpdate() {}

    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(RoomErrorCode /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(RoomErrorCode /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(RoomErrorCode /*code*/, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const RoomPlayer& /*player*/) {}
    virtual void OnPlayerLeftRoom(const RoomPlayer& /*player*/) {}
    virtual void OnMasterClientSwitched(const RoomPlayer& /*newMaster*/) {}
    virtual void OnPlayerPropertiesChanged(const RoomPlayer& /*player*/, const RoomMap& /*changed*/) {}
    virtual void OnEvent(uint8_t /*code*/, const RoomValue& /*content*/, int32_t /*senderActor*/) {}
    // A network object appeared (own or another's) or is about to go.
    virtual void OnNetObjectCreated(NetObject& /*object*/) {}
    virtual void OnNetObjectDestroyed(NetObject& /*object*/) {}

    RoomClient* RegisteredClient() const { return client_; }

private:
    friend class RoomClient;
    RoomClient* client_ = nullptr;
};

}  // namespace eng
