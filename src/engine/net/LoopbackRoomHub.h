#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/net/RoomLink.h"
#include "engine/net/RoomServerCore.h"

namespace eng {

// The room service in this process: a RoomServerCore with in-memory queues per client and channel.
// Delivery happens while a client polls (its Service), after the configured delay; loss applies to
// channel 1 only. With a manual clock nothing moves until AdvanceTime, so timing is exact in tests.
// Outlives every link it made. Main thread only.
class LoopbackRoomHub final : public RoomServerCore::Sink {
public:
    struct Conditions {
        int latencyMs = 0;
        int jitterMs = 0;
        double lossRate = 0.0;  // channel 1
    };

    explicit LoopbackRoomHub(RoomServerCore::Options options = {}, bool manualClock = false, uint64_t seed = 1);
    ~LoopbackRoomHub() override;

    // Links as if from `origin` (an address: the service's limits per source address count by it).
    RoomLinkFactory LinkFactory(std::string origin = "loopback");
    void SetConditions(const Conditions& conditions) { conditions_ = conditions; }
    void AdvanceTime(int64_t ms) { manualNow_ += ms; }
    int64_t NowMs() const;
    RoomServerCore& Core() { return *core_; }

    // Delivers what is due at the server and lets it drop silent peers; polling links does this too.
    void Pump();
    // The client's link goes dead both ways with no goodbye, as when its process is killed.
    void Sever(RoomLink* link);
    // The server stops answering anyone, as when its process is killed.
    void SetServerDown(bool down) { serverDown_ = down; }
    // Raw datagrams from a fresh peer, for robustness tests; answers what the server sent back.
    RoomServerCore::PeerId OpenRawPeer();
    void SendRaw(RoomServerCore::PeerId peer, int channel, std::span<const uint8_t> bytes);
    void CloseRawPeer(RoomServerCore::PeerId peer);

private:
    class Link;
    struct Packet {
        int64_t due;
        int channel;
        std::vector<uint8_t> data;
    };
    struct LinkState {
        RoomServerCore::PeerId id = 0;
        std::deque<Packet> toServer, toClient;
        int64_t connectedAt = 0;
        bool connectSeen = false;
        bool closing = false;  // the client closed; goes once its packets are delivered
        bool closedByServer = false;
        bool severed = false;
        bool raw = false;
    };

    void Send(RoomServerCore::PeerId peer, int channel, std::span<const uint8_t> bytes) override;
    void Close(RoomServerCore::PeerId peer) override;
    void Enqueue(std::deque<Packet>& queue, int channel, std::span<const uint8_t> bytes);
    void PollLink(LinkState& state, std::vector<RoomLink::Incoming>& out);
    bool Lose();

    RoomServerCore::Options options_;
    bool manual_;
    int64_t manualNow_ = 0;
    int64_t realStart_ = 0;
    std::unique_ptr<RoomServerCore> core_;
    Conditions conditions_;
    bool serverDown_ = false;
    std::map<RoomServerCore::PeerId, std::shared_ptr<LinkState>> links_;
    RoomServerCore::PeerId nextPeer_ = 1;
    std::mt19937_64 rng_;
};

}  // namespace eng
