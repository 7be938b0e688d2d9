#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/net/RoomClient.h"

// The duel's one link to the room service: the client (made from the settings asset, or handed in), whether
// it reached the master server, and the reconnect allowance. It decides nothing about matchmaking; the duel
// manager asks it to connect and reconnect and hears the answers. Main thread only.
class DuelConnection {
public:
    static constexpr int kMaxReconnects = 5;

    // Where the client connects when the command line says so: a host (empty: the settings asset's), a port
    // (0: the asset's) and the local address to send from (empty: any).
    struct Endpoint {
        std::string host;
        int port = 0;
        std::string bind;
    };
    static void UseEndpoint(Endpoint endpoint) { endpoint_ = std::move(endpoint); }
    // A client on the settings asset's service (or the endpoint's).
    static std::unique_ptr<eng::RoomClient> MakeClient();

    eng::RoomClient* Client() const { return client_.get(); }
    // The old client goes; the caller has stopped its callbacks.
    void Use(std::unique_ptr<eng::RoomClient> client) { client_ = std::move(client); }
    // Whether frames should keep to real time: the link is up or on its way, and its clock is real time.
    bool Live() const { return client_ && client_->State() != eng::RoomClientState::Disconnected; }

    // Asks for the master server; false when refused at once (which leaves no reconnect allowance).
    bool Connect();
    bool ConnectedToMaster() const { return connectedToMaster_; }
    // A good connection gives back the whole reconnect allowance.
    void OnConnected();
    void OnDisconnected() { connectedToMaster_ = false; }

    // One more reconnect attempt: true when one went out; false once the allowance is spent (or a request
    // was refused), which starts the allowance afresh for the next search.
    bool Reconnect();
    void RestoreReconnects() { reconnects_ = 0; }
    int ReconnectAttempts() const { return reconnects_; }

    // Logs the traffic since the last call and starts counting afresh.
    void LogTraffic();

private:
    static inline std::optional<Endpoint> endpoint_;
    std::unique_ptr<eng::RoomClient> client_;
    bool connectedToMaster_ = false;
    int reconnects_ = 0;
};
