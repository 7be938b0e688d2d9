#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/net/RoomServerCore.h"

struct _ENetHost;
struct _ENetPeer;

namespace eng {

// RoomServerCore over ENet/UDP: one peer per client, channel 0 reliable ordered, channel 1 unreliable
// sequenced. Used from one thread (the one that calls Service).
class EnetRoomServer final : public RoomServerCore::Sink {
public:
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

private:
    explicit EnetRoomServer(const Options& options);

    void Send(RoomServerCore::PeerId peer, int channel, std::span<const uint8_t> bytes) override;
    void Close(RoomServerCore::PeerId peer) override;

    _ENetHost* host_ = nullptr;
    uint16_t port_ = 0;
    std::unique_ptr<RoomServerCore> core_;
    std::unordered_map<RoomServerCore::PeerId, _ENetPeer*> peers_;
    RoomServerCore::PeerId nextPeer_ = 1;
    int disconnectTimeoutMs_ = 10000;
};

}  // namespace eng
