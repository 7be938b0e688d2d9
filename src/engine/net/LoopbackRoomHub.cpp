/*
 * Joins a server core and its clients inside one process, with timed packet queues in place of a
 * network. A client's Send queues towards the server; its Poll first pumps the hub, which feeds
 * due packets to the core and ticks it, then collects what is due for the client. The core answers
 * through the hub's own Send and Close. Each LinkState is shared by its Link and `links_`, so
 * either side can let go first.
 */
#include "engine/net/LoopbackRoomHub.h"

#include <algorithm>
#include <chrono>

namespace eng {

namespace {
int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// The client's end of a connection. It keeps its state after the hub has dropped the peer, so
// packets already queued can still be read.
class LoopbackRoomHub::Link final : public RoomLink {
public:
    Link(LoopbackRoomHub& hub, std::string origin) : hub_(hub), origin_(std::move(origin)) {}
    ~Link() override { Close(); }

    bool Open() override {
        state_ = std::make_shared<LinkState>();
        state_->id = hub_.nextPeer_++;
        state_->connectedAt = hub_.NowMs() + hub_.conditions_.latencyMs;
        // Registered before the core hears of the peer, since Send drops anything for an id not in
        // `links_`, including an answer made inside PeerConnected. The client sees the connection
        // later: opened at 100 with a latency of 50, it is reported from 150 on.
        hub_.links_.emplace(state_->id, state_);
        hub_.core_->PeerConnected(state_->id, origin_);
        return true;
    }
    void Send(int channel, std::span<const uint8_t> bytes) override {
        if (!state_ || state_->closing || state_->severed || state_->closedByServer) return;
        if (channel == 1 && hub_.Lose()) return;
        hub_.Enqueue(state_->toServer, channel, bytes);
    }
    void Poll(std::vector<Incoming>& out) override {
        if (!state_ || state_->closing) return;
        // Pumping first lets a round trip finish in one poll when there is no latency: a packet
        // sent at 100 is due at 100, and so is the core's answer to it.
        hub_.Pump();
        hub_.PollLink(*state_, out);
    }
    void Close() override {
        if (state_ && !state_->closing) {
            // Only marks the link; Pump tells the core once the packets still queued for the
            // server are delivered, which with latency takes a later pump.
            state_->closing = true;
            hub_.Pump();
        }
    }
    int64_t NowMs() override { return hub_.NowMs(); }
    std::optional<int32_t> SharedServerTime() override { return hub_.core_->ServerTime(); }

    LinkState* State() const { return state_.get(); }

private:
    LoopbackRoomHub& hub_;
    std::string origin_;
    std::shared_ptr<LinkState> state_;
};

LoopbackRoomHub::LoopbackRoomHub(RoomServerCore::Options options, bool manualClock, uint64_t seed)
    : options_(std::move(options)), manual_(manualClock), realStart_(SteadyMs()), rng_(seed) {
    // Created in the body, when all other members are initialised, because the core receives the
    // hub as its sink and reads its clock.
    core_ = std::make_unique<RoomServerCore>(options_, *this, [this] { return NowMs(); });
}

LoopbackRoomHub::~LoopbackRoomHub() = default;

int64_t LoopbackRoomHub::NowMs() const { return manual_ ? manualNow_ : SteadyMs() - realStart_; }

bool LoopbackRoomHub::Lose() {
    // A rate of zero draws no random number, so lossless traffic does not shift the seeded
    // sequence.
    return conditions_.lossRate > 0 && std::uniform_real_distribution<double>(0, 1)(rng_) < conditions_.lossRate;
}

RoomLinkFactory LoopbackRoomHub::LinkFactory(std::string origin) {
    // The factory captures the hub by pointer and must not be called after the hub is gone.
    return [this, origin]() -> std::unique_ptr<RoomLink> { return std::make_unique<Link>(*this, origin); };
}

// Example: at time 100 with latency 50 and a jitter draw of 10, a packet is due at 160; if the
// last one queued is due at 180, it is raised to 180.
void LoopbackRoomHub::Enqueue(std::deque<Packet>& queue, int channel, std::span<const uint8_t> bytes) {
    int64_t due = NowMs() + conditions_.latencyMs;
    if (conditions_.jitterMs > 0) due += std::uniform_int_distribution<int>(0, conditions_.jitterMs)(rng_);
    // Each queue stays in send order: jitter never reorders a channel.
    if (!queue.empty()) due = std::max(due, queue.back().due);
    queue.push_back(Packet{due, channel, std::vector<uint8_t>(bytes.begin(), bytes.end())});
}

void LoopbackRoomHub::Pump() {
    const int64_t now = NowMs();
    std::vector<RoomServerCore::PeerId> gone;
    // Copy: the core may close links while it handles a packet.
    auto links = links_;
    for (auto& [id, state] : links) {
        // Packets for a severed link or a downed server stay queued, so those of a live link are
        // delivered late once the server is back up.
        if (serverDown_ || state->severed) continue;
        // Membership is checked again before each packet, because handling the previous one may
        // have made the core close this peer.
        while (!state->toServer.empty() && state->toServer.front().due <= now && links_.count(id)) {
            Packet p = std::move(state->toServer.front());
            state->toServer.pop_front();
            core_->PeerData(id, p.channel, p.data);
        }
        if (state->closing && state->toServer.empty()) gone.push_back(id);
    }
    for (auto id : gone) {
        // A peer the core closed itself is already out of `links_`, so it gets no PeerGone.
        if (links_.erase(id)) core_->PeerGone(id, false);
    }
    if (!serverDown_) core_->Tick();
}

void LoopbackRoomHub::PollLink(LinkState& state, std::vector<RoomLink::Incoming>& out) {
    using Kind = RoomLink::Incoming::Kind;
    if (state.severed) return;
    const int64_t now = NowMs();
    if (!state.connectSeen) {
        // Data is held back too until the connection has been reported, so Connected comes first.
        if (now < state.connectedAt) return;
        state.connectSeen = true;
        out.push_back({Kind::Connected, 0, {}, false});
    }
    while (!state.toClient.empty() && state.toClient.front().due <= now) {
        Packet p = std::move(state.toClient.front());
        state.toClient.pop_front();
        out.push_back({Kind::Data, p.channel, std::move(p.data), false});
    }
    if (state.closedByServer && state.toClient.empty()) {
        // Closed is reported after the last queued packet, and marking the link severed keeps it
        // from being reported again.
        state.severed = true;
        out.push_back({Kind::Closed, 0, {}, false});
    }
}

void LoopbackRoomHub::Send(RoomServerCore::PeerId peer, int channel, std::span<const uint8_t> bytes) {
    auto it = links_.find(peer);
    if (it == links_.end() || serverDown_) return;
    LinkState& s = *it->second;
    if (s.severed || s.closing || s.closedByServer) return;
    if (channel == 1 && Lose()) return;
    Enqueue(s.toClient, channel, bytes);
}

// Packets not yet delivered to the server are discarded. The client learns of the close from
// PollLink through the state its Link still holds.
void LoopbackRoomHub::Close(RoomServerCore::PeerId peer) {
    auto it = links_.find(peer);
    if (it == links_.end()) return;
    it->second->closedByServer = true;
    it->second->toServer.clear();
    // The core has forgotten the peer; the client still reads what was sent before the close.
    links_.erase(it);
}

// Null, a link of another type or one not yet opened is ignored. The peer stays in `links_`, so
// the core is not told.
void LoopbackRoomHub::Sever(RoomLink* link) {
    auto* l = dynamic_cast<Link*>(link);
    if (l && l->State()) l->State()->severed = true;
}

// Connects without a Link or any latency; nothing polls this peer.
RoomServerCore::PeerId LoopbackRoomHub::OpenRawPeer() {
    auto state = std::make_shared<LinkState>();
    state->id = nextPeer_++;
    state->raw = true;
    links_.emplace(state->id, state);
    core_->PeerConnected(state->id);
    return state->id;
}

void LoopbackRoomHub::SendRaw(RoomServerCore::PeerId peer, int channel, std::span<const uint8_t> bytes) {
    auto it = links_.find(peer);
    if (it == links_.end()) return;
    // Done before PeerData, which may close the peer and leave `it` invalid.
    it->second->toClient.clear();  // nobody reads a raw peer's answers
    // Goes straight to the core, past the queues, latency, loss and the server-down switch.
    core_->PeerData(peer, channel, bytes);
}

void LoopbackRoomHub::CloseRawPeer(RoomServerCore::PeerId peer) {
    // Does nothing for a peer the core has already closed.
    if (links_.erase(peer)) core_->PeerGone(peer, false);
}

}  // namespace eng
