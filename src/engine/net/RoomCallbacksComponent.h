#pragma once
#include "engine/net/RoomCallbacks.h"
#include "engine/net/RoomClient.h"
#include "engine/scene/Component.h"

namespace eng {

// A scene component that receives a room client's callbacks while it is enabled.
class RoomCallbacksComponent : public Component, public RoomCallbacks {
public:
    // The client to listen to (null: none); takes effect at once when enabled.
    void SetRoomClient(RoomClient* client) {
        client_ = client;
        Rebind();
    }
    RoomClient* GetRoomClient() const { return client_; }

    void OnEnable() override {
        enabled_ = true;
        Rebind();
    }
    void OnDisable() override {
        enabled_ = false;
        Rebind();
    }

private:
    void Rebind() {
        if (RegisteredClient()) RegisteredClient()->RemoveCallbackTarget(*this);
        if (enabled_ && client_) client_->AddCallbackTarget(*this);
    }

    RoomClient* client_ = nullptr;
    bool enabled_ = false;
};

}  // namespace eng
