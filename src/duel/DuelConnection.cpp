/*
 * Builds the room client from settings plus an optional endpoint, and counts reconnect attempts
 * for the current search. The counter links the methods: a refused connect fills it, a good
 * connection empties it, and each reconnect adds one until the limit turns the next call away.
 */
#include "duel/DuelConnection.h"

#include "app/ResourceManager.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/EnetRoomLink.h"
#include "engine/net/RoomServiceSettings.h"

std::unique_ptr<eng::RoomClient> DuelConnection::MakeClient() {
    eng::RoomServiceSettings settings;
    if (auto asset = ResourceManager::BuiltInResources().Load<eng::SettingsAsset<eng::RoomServiceSettings>>(
            "Config/Online/RoomServiceSettings"))
        settings = asset->Get();
    else
        eng::Log::Warning("PMRumoMgr: no room-service settings, using the defaults");
    std::string bind;
    // The endpoint overrides field by field: one with an empty host and port 7000 keeps the
    // configured host and changes only the port.
    if (endpoint_) {
        if (!endpoint_->host.empty()) settings.host = endpoint_->host;
        if (endpoint_->port > 0) settings.port = endpoint_->port;
        bind = endpoint_->bind;
    }
    auto links = eng::EnetRoomLink::Factory(settings.host, static_cast<uint16_t>(settings.port),
                                            settings.disconnectTimeoutMs, bind);
    return std::make_unique<eng::RoomClient>(settings, std::move(links));
}

bool DuelConnection::Connect() {
    if (client_ && client_->Connect()) return true;
    // With the counter at its limit, the next Reconnect skips the client, answers false and resets
    // the counter.
    reconnects_ = kMaxReconnects;
    return false;
}

void DuelConnection::OnConnected() {
    connectedToMaster_ = true;
    reconnects_ = 0;
    if (client_) client_->EnableTrafficStats(true);
}

bool DuelConnection::Reconnect() {
    // From zero, five calls may reach the client and the sixth answers false. A refused request
    // ends the run early and also resets the counter.
    if (reconnects_ < kMaxReconnects) {
        ++reconnects_;
        eng::Log::Info(eng::Format("重连次数：{0}", reconnects_));
        if (client_ && client_->Reconnect()) return true;
    }
    reconnects_ = 0;
    return false;
}

void DuelConnection::LogTraffic() {
    if (!client_) return;
    eng::Log::Info("Incoming: \n" + client_->IncomingStatsText());
    eng::Log::Info("Outgoing: \n" + client_->OutgoingStatsText());
    client_->ResetTrafficStats();
}
