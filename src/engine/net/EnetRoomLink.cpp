/*
 * Keeps one ENet connection to a room server and turns ENet's events into Incoming records. Open
 * creates the host and sends the connect request; from then on Poll must be called repeatedly,
 * because it services the socket, reports the connection and hands over received data. A non-null
 * host_ marks the link as open, and whatever ends the link clears it together with peer_, so Open
 * can be called again afterwards.
 */
#include "engine/net/EnetRoomLink.h"

#include <chrono>
#include <mutex>

#include <enet/enet.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/RoomProtocol.h"

namespace eng {

bool EnsureEnetInitialized() {
    static std::once_flag once;
    static bool ok = false;
    // The outcome of the single attempt is kept in ok, so after a failure later calls return false
    // without trying again.
    std::call_once(once, [] {
        ok = enet_initialize() == 0;
        if (ok)
            std::atexit(enet_deinitialize);
        else
            Log::Error("room: ENet cannot start");
    });
    return ok;
}

EnetRoomLink::EnetRoomLink(std::string host, uint16_t port, int disconnectTimeoutMs, std::string bind)
    : hostName_(std::move(host)), port_(port), bind_(std::move(bind)), timeoutMs_(disconnectTimeoutMs) {}

EnetRoomLink::~EnetRoomLink() { Close(); }

RoomLinkFactory EnetRoomLink::Factory(std::string host, uint16_t port, int disconnectTimeoutMs, std::string bind) {
    return [=]() -> std::unique_ptr<RoomLink> {
        return std::make_unique<EnetRoomLink>(host, port, disconnectTimeoutMs, bind);
    };
}

bool EnetRoomLink::Open() {
    // Opening a link that is already open fails and leaves the existing connection untouched.
    if (host_ || !EnsureEnetInitialized()) return false;
    ENetAddress address{};
    if (enet_address_set_host(&address, hostName_.c_str()) != 0) {
        Log::Warning(Format("room: unknown host {0}", hostName_));
        return false;
    }
    address.port = port_;
    ENetAddress local{};
    if (!bind_.empty() && enet_address_set_host_ip(&local, bind_.c_str()) != 0) {
        Log::Warning(Format("room: not an IP address to send from: {0}", bind_));
        return false;
    }
    host_ = enet_host_create(bind_.empty() ? nullptr : &local, 1, room::kChannels, 0, 0);
    if (!host_) return false;
    host_->maximumPacketSize = RoomWireLimits::kMessageBytes;
    peer_ = enet_host_connect(host_, &address, room::kChannels, 0);
    if (!peer_) {
        enet_host_destroy(host_);
        host_ = nullptr;
        return false;
    }
    // The 0 keeps ENet's default retry limit. The minimum never exceeds the maximum: a timeout of
    // 10000 gives 5000 and 10000, while 3000 gives 3000 for both.
    enet_peer_timeout(peer_, 0, static_cast<enet_uint32>(std::min(5000, timeoutMs_)),
                      static_cast<enet_uint32>(timeoutMs_));
    enet_host_flush(host_);
    // True means only that the request went out; success or failure of the connection shows up
    // later in Poll.
    return true;
}

void EnetRoomLink::Send(int channel, std::span<const uint8_t> bytes) {
    if (!host_ || !peer_) return;
    enet_uint32 flags = channel == room::kReliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!packet) return;
    // ENet takes over the packet only when the send succeeds, so a refused one must be destroyed
    // here.
    if (enet_peer_send(peer_, static_cast<enet_uint8>(channel), packet) != 0) enet_packet_destroy(packet);
    enet_host_flush(host_);
}

void EnetRoomLink::Poll(std::vector<Incoming>& out) {
    if (!host_) return;
    ENetEvent ev;
    // The zero timeout makes this a drain of what has already arrived; it never waits.
    while (host_ && enet_host_service(host_, &ev, 0) > 0) {
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // ENet's throttle drops every unreliable packet once round trips swell (a busy machine does
                // that on loopback), which would freeze the box updates; they are few and small, so keep them.
                enet_peer_throttle_configure(ev.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                             ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
                out.push_back({Incoming::Kind::Connected, 0, {}, false});
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                // The bytes are copied because the packet that holds them is destroyed on the next
                // line.
                out.push_back({Incoming::Kind::Data, ev.channelID,
                               std::vector<uint8_t>(ev.packet->data, ev.packet->data + ev.packet->dataLength), false});
                enet_packet_destroy(ev.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                // The server closes with data 1; anything else is a lost link.
                out.push_back({Incoming::Kind::Closed, 0, {}, ev.data != 1});
                peer_ = nullptr;
                // ev.peer lives inside the host, so nothing may touch the event after this, and
                // the loop must not service the host again.
                enet_host_destroy(host_);
                host_ = nullptr;
                return;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
}

void EnetRoomLink::Close() {
    if (!host_) return;
    if (peer_) {
        // The disconnect is only queued; without the flush, destroying the host would discard it
        // unsent. No acknowledgement is awaited.
        enet_peer_disconnect(peer_, 0);
        enet_host_flush(host_);
    }
    enet_host_destroy(host_);
    host_ = nullptr;
    peer_ = nullptr;
}

void EnetRoomLink::Abandon() {
    if (!host_) return;
    enet_host_destroy(host_);
    host_ = nullptr;
    peer_ = nullptr;
}

int64_t EnetRoomLink::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace eng
