#pragma once
#include <cstdint>
#include <string>

#include "engine/net/RoomLink.h"

struct _ENetHost;
struct _ENetPeer;

namespace eng {

// A room client's link to servers/roomd over ENet/UDP.
class EnetRoomLink final : public RoomLink {
public:
    // `bind`: the local IP address to send from (empty: any).
    EnetRoomLink(std::string host, uint16_t port, int disconnectTimeoutMs, std::string bind = {});
    ~EnetRoomLink() override;

    static RoomLinkFactory Factory(std::string host, uint16_t port, int disconnectTimeoutMs, std::string bind = {});

    bool Open() override;
    void Send(int channel, std::span<const uint8_t> bytes) override;
    void Poll(std::vector<Incoming>& out) override;
    void Close() override;
    int64_t NowMs() override;

    // Vanishes without a goodbye, as a killed process would.
    void Abandon();

private:
    std::string hostName_;
    uint16_t port_;
    std::string bind_;
    int timeoutMs_;
    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
};

// ENet needs one process-wide initialisation; every user of it calls this first.
bool EnsureEnetInitialized();

}  // namespace eng
