#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/RoomServerCore.h"

struct _ENetHost;
struct _ENetPeer;

namespace eng {

// RoomServerCore over ENet/UDP: one peer per client, channel 0 reliable ordered, channel 1 unreliable
// sequenced. Handshakes are guarded before ENet sees them: a source address holds at most
// kHalfOpenPerAddress unanswered handshakes, and one unanswered for kHalfOpenExpiryMs is dropped, so forged
// connect datagrams from one address take a few slots for a few seconds and leave every other address alone.
// Used from one thread (the one that calls Service).
class EnetRoomServer final : public RoomServerCore::Sink {
public:
    static constexpr int kHalfOpenPerAddress = 4;
    static constexpr int kHalfOpenExpiryMs = 3000;

    struct Options {
        std::string bindHost = "127.0.0.1";
        uint16_t port = 0;  // 0: any free port
        RoomServerCore::Options core;
    };

    // Null with a reason when the port cannot be bound.
    static std::unique_ptr<EnetRoomServer> Start(const Options& options, std::string* error = nullptr);
    // Drops every link without a word, as a killed process would; Shutdown() first says goodbye.
    ~EnetRoomServer() override;

    uint16_t Port() const { return port_; }
    // Waits up to timeoutMs for traffic, handles everything that came, then lets the core drop silent peers.
    void Service(int timeoutMs);
    // Tells every client the server is closing and gives the goodbyes a moment to leave.
    void Shutdown();
    RoomServerCore& Core() { return *core_; }
    // Connect datagrams the handshake guard saw, those it turned away, and handshakes it expired.
    uint64_t SeenHandshakes() const { return seenHandshakes_; }
    uint64_t RefusedHandshakes() const { return refusedHandshakes_; }
    uint64_t ExpiredHandshakes() const { return expiredHandshakes_; }
    // ENet's intercept: whether the datagram it just received is a handshake over its address's allowance
    // (then ENet never sees it).
    bool RefuseHandshake();

private:
    explicit EnetRoomServer(const Options& options);

    void Send(RoomServerCore::PeerId peer, int channel, std::span<const uint8_t> bytes) override;
    void Close(RoomServerCore::PeerId peer) override;
    // Drops handshakes unanswered for too long and counts the rest by address.
    void ExpireHandshakes();

    _ENetHost* host_ = nullptr;
    uint16_t port_ = 0;
    std::unique_ptr<RoomServerCore> core_;
    std::unordered_map<RoomServerCore::PeerId, _ENetPeer*> peers_;
    RoomServerCore::PeerId nextPeer_ = 1;
    int disconnectTimeoutMs_ = 10000;
    std::vector<int64_t> halfOpenSince_;  // by peer slot: when its handshake was first seen, 0 if none
    std::unordered_map<uint32_t, int> halfOpenByAddress_;
    uint64_t seenHandshakes_ = 0, refusedHandshakes_ = 0, expiredHandshakes_ = 0;
    int64_t lastRefusalLog_ = -1000000;
};

}  // namespace eng
