/*
 * Runs a RoomServerCore on top of an ENet host. Service is the step to call in a loop: it waits
 * for traffic, translates each ENet peer into a numeric id, passes events to the core, then
 * expires stale handshakes and ticks the core. The core answers through Send and Close, which look
 * the id up in peers_. While ENet reads the socket it calls the intercept, which finds the server
 * through Servers() and can swallow a connect datagram before it takes a peer slot.
 */
#include "engine/net/EnetRoomServer.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <enet/enet.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/EnetRoomLink.h"

namespace eng {

namespace {
int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
// EnetRoomLink::Poll compares the disconnect data with this value to tell a deliberate close from
// a lost link, so both sides must agree on it.
constexpr enet_uint32 kServerClosed = 1;

// ENet's intercept callback carries no context: the server of each host.
std::unordered_map<ENetHost*, EnetRoomServer*>& Servers() {
    static std::unordered_map<ENetHost*, EnetRoomServer*> servers;
    return servers;
}

// A datagram that asks for a new peer: the header names no peer and its first command is a connect.
bool IsHandshake(const enet_uint8* data, std::size_t length) {
    if (length < sizeof(enet_uint16)) return false;
    enet_uint16 peerId = 0;
    std::memcpy(&peerId, data, sizeof peerId);
    peerId = ENET_NET_TO_HOST_16(peerId);
    // The sent-time field is present only when its flag is set, so the first command starts at
    // byte 4 or at byte 2.
    const std::size_t header =
        (peerId & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : sizeof(enet_uint16);
    if ((peerId & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) || length < header + sizeof(ENetProtocolCommandHeader))
        return false;
    // Flag and session bits are stripped before comparing. For example 0x8FFF has the sent-time
    // flag set and leaves 0x0FFF, the id that stands for "no peer yet".
    if ((peerId & ~ENET_PROTOCOL_HEADER_FLAG_MASK & 0x0FFF) != ENET_PROTOCOL_MAXIMUM_PEER_ID) return false;
    return (data[header] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

// Returning 1 tells ENet that the datagram has been dealt with; 0 lets it process the datagram as
// usual.
int ENET_CALLBACK InterceptHandshake(ENetHost* host, ENetEvent*) {
    auto it = Servers().find(host);
    return it != Servers().end() && it->second->RefuseHandshake() ? 1 : 0;
}
}  // namespace

EnetRoomServer::EnetRoomServer(const Options& options) : disconnectTimeoutMs_(options.core.disconnectTimeoutMs) {
    // The core receives *this as its sink, so it is created in the body, after all members have
    // been initialised.
    core_ = std::make_unique<RoomServerCore>(options.core, *this, SteadyMs);
}

std::unique_ptr<EnetRoomServer> EnetRoomServer::Start(const Options& options, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<EnetRoomServer> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!EnsureEnetInitialized()) return fail("ENet cannot start");
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, options.bindHost.c_str()) != 0) {
        return fail(Format("not an IP address: {0}", options.bindHost));
    }
    address.port = options.port;
    std::unique_ptr<EnetRoomServer> server(new EnetRoomServer(options));
    // The 16 extra slots leave room for peers beyond the core's limit, such as those still shaking
    // hands. A maxPeers of 100 gives 116 slots; 5000 is cut to ENet's maximum of 4095.
    const std::size_t peers = std::min<std::size_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID, options.core.maxPeers + 16);
    server->host_ = enet_host_create(&address, peers, room::kChannels, 0, 0);
    if (!server->host_) return fail(Format("cannot bind {0}:{1}", options.bindHost, options.port));
    server->host_->maximumPacketSize = RoomWireLimits::kMessageBytes;
    server->host_->intercept = InterceptHandshake;
    // Indexed like host_->peers, so its size must match the host's peer count.
    server->halfOpenSince_.assign(server->host_->peerCount, 0);
    Servers()[server->host_] = server.get();
    server->port_ = server->host_->address.port;
    if (server->port_ == 0) {
        // ENet keeps the port it was asked for; read the one the system chose.
        ENetAddress bound{};
        if (enet_socket_get_address(server->host_->socket, &bound) == 0) server->port_ = bound.port;
    }
    return server;
}

EnetRoomServer::~EnetRoomServer() {
    if (!host_) return;
    // Unregistered first, so that the map never holds a destroyed host, whose address a later host
    // could reuse.
    Servers().erase(host_);
    enet_host_destroy(host_);
}

bool EnetRoomServer::RefuseHandshake() {
    if (!host_ || !IsHandshake(host_->receivedData, host_->receivedDataLength)) return false;
    ++seenHandshakes_;
    // A new address starts at zero. If five connects from it arrive in one service call, the first
    // four raise the count to 4 and pass, and the fifth is refused.
    int& halfOpen = halfOpenByAddress_[host_->receivedAddress.host];
    if (halfOpen < kHalfOpenPerAddress) {
        // Counted at once: one service call takes in many datagrams before the next recount.
        ++halfOpen;
        return false;
    }
    ++refusedHandshakes_;
    const int64_t now = SteadyMs();
    // At most one warning a second, so a flood of handshakes does not become a flood of log lines;
    // the running total covers the refusals in between.
    if (now - lastRefusalLog_ >= 1000) {
        lastRefusalLog_ = now;
        char from[INET_ADDRSTRLEN] = "?";
        inet_ntop(AF_INET, &host_->receivedAddress.host, from, sizeof from);
        Log::Warning(
            Format("roomd: handshakes from {0} over its allowance, {1} turned away so far", from, refusedHandshakes_));
    }
    return true;
}

void EnetRoomServer::ExpireHandshakes() {
    const int64_t now = SteadyMs();
    // The counts are rebuilt from the real peer states on each pass, which gives an address its
    // allowance back once its handshakes complete or expire.
    halfOpenByAddress_.clear();
    for (std::size_t i = 0; i < host_->peerCount && i < halfOpenSince_.size(); ++i) {
        ENetPeer* peer = &host_->peers[i];
        if (peer->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) {
            // Clearing the time lets the next handshake in this slot start with a full waiting
            // period.
            halfOpenSince_[i] = 0;
            continue;
        }
        if (halfOpenSince_[i] == 0) halfOpenSince_[i] = now;
        // The limit itself is still allowed: a handshake first seen at 1000 survives at 4000 and
        // is dropped at 4001.
        if (now - halfOpenSince_[i] > kHalfOpenExpiryMs) {
            // A reset sends nothing and raises no event, which is fine here because the core has
            // not been told about this peer.
            enet_peer_reset(peer);
            halfOpenSince_[i] = 0;
            ++expiredHandshakes_;
            continue;
        }
        ++halfOpenByAddress_[peer->address.host];
    }
}

void EnetRoomServer::Service(int timeoutMs) {
    if (!host_) return;
    ENetEvent ev;
    // A negative timeout is raised to 0, since the cast to unsigned would turn it into a very long
    // wait.
    int got = enet_host_service(host_, &ev, static_cast<enet_uint32>(std::max(0, timeoutMs)));
    // Drain what the socket holds before judging silence: after a stall of this thread, datagrams that
    // waited in the socket must count as heard. Bounded, so that a flood cannot hold the loop.
    for (int handled = 0; got > 0 && handled < 100000; ++handled) {
        // Ids start at 1, so 0 means that the core does not know this peer, or has already closed
        // it.
        auto id = static_cast<RoomServerCore::PeerId>(reinterpret_cast<uintptr_t>(ev.peer->data));
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                id = nextPeer_++;
                // The id itself is stored in the pointer field; it is not an address and must not
                // be dereferenced.
                ev.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
                enet_peer_timeout(ev.peer, 0, static_cast<enet_uint32>(std::min(5000, disconnectTimeoutMs_)),
                                  static_cast<enet_uint32>(disconnectTimeoutMs_));
                // Relayed updates keep flowing when round trips swell (see EnetRoomLink).
                enet_peer_throttle_configure(ev.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                             ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
                // Registered before the core hears of the peer, so the core can already Send to it
                // or Close it from within PeerConnected.
                peers_[id] = ev.peer;
                char from[INET_ADDRSTRLEN] = "?";
                inet_ntop(AF_INET, &ev.peer->address.host, from, sizeof from);
                core_->PeerConnected(id, from);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE:
                if (id != 0) core_->PeerData(id, ev.channelID, {ev.packet->data, ev.packet->dataLength});
                enet_packet_destroy(ev.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                // Erased before the core is told, so anything it sends to this id during PeerGone
                // is silently dropped.
                if (id != 0 && peers_.erase(id)) core_->PeerGone(id, ev.data == 0);
                ev.peer->data = nullptr;
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
        // Events ENet has already queued are taken first; the socket is read again only when none
        // are left.
        got = enet_host_check_events(host_, &ev);
        if (got == 0) got = enet_host_service(host_, &ev, 0);
    }
    ExpireHandshakes();
    core_->Tick();
    // Send only queues packets, so this pushes out what the handlers and Tick produced instead of
    // leaving it for the next call.
    enet_host_flush(host_);
}

void EnetRoomServer::Send(RoomServerCore::PeerId peer, int channel, std::span<const uint8_t> bytes) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    enet_uint32 flags = channel == room::kReliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (packet && enet_peer_send(it->second, static_cast<enet_uint8>(channel), packet) != 0)
        enet_packet_destroy(packet);
}

void EnetRoomServer::Close(RoomServerCore::PeerId peer) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    // With the id cleared, later events from this peer read as id 0, so the core gets no data or
    // PeerGone for a link it closed itself.
    it->second->data = nullptr;
    // The "later" variant delivers packets already queued before it disconnects, so a last message
    // sent just before Close still goes out.
    enet_peer_disconnect_later(it->second, kServerClosed);
    peers_.erase(it);
}

void EnetRoomServer::Shutdown() {
    if (!host_) return;
    for (auto& [id, peer] : peers_) {
        peer->data = nullptr;
        // Unlike Close, this discards packets still queued for the peer.
        enet_peer_disconnect(peer, kServerClosed);
    }
    peers_.clear();
    enet_host_flush(host_);
    // Let the goodbyes be acknowledged for a moment; the clients time out otherwise.
    int64_t until = SteadyMs() + 200;
    ENetEvent ev;
    while (SteadyMs() < until && enet_host_service(host_, &ev, 20) >= 0) {
        // Data arriving now is no longer passed to the core, but ENet has handed over the packet
        // and it must still be freed.
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    }
}

}  // namespace eng
