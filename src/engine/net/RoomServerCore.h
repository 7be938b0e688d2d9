#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/RoomProtocol.h"

namespace eng {

// The room service itself, without a transport: peers, rooms of at most two, random matching, relay with
// sender stamping, player properties, network-object lifetimes and the clock. A transport feeds it peer
// arrivals, datagrams and departures and carries what it sends through the Sink. Every message is read with
// bounds; a malformed, oversize or over-rate message drops its sender, with a log line. Single-threaded: the
// transport calls it from one thread.
class RoomServerCore {
public:
    using PeerId = uint32_t;

    struct Options {
        int maxRooms = 1000;
        int maxPeers = 4000;
        int disconnectTimeoutMs = 10000;
        // Empty: any app version may connect; rooms still never mix versions.
        std::string appVersion;
        std::vector<std::string> templates{"ShowBoxModel"};
        int reliablePerSecond = 120;
        int unreliablePerSecond = 60;
        // Wrong room numbers: a client is dropped at the first beyond this, and an origin (a source
        // address) is refused numbers for the rest of the window once it has tried this many.
        int wrongNumbersPerClient = 5;
        int wrongNumbersPerOrigin = 30;
        int wrongNumberWindowMs = 60000;
    };

    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void Send(PeerId peer, int channel, std::span<const uint8_t> bytes) = 0;
        // Ends the peer's link once what was sent is on its way; the core has already forgotten it.
        virtual void Close(PeerId peer) = 0;
    };

    // Monotonic milliseconds.
    using TimeSource = std::function<int64_t()>;

    RoomServerCore(Options options, Sink& sink, TimeSource now);
    ~RoomServerCore();
    RoomServerCore(const RoomServerCore&) = delete;
    RoomServerCore& operator=(const RoomServerCore&) = delete;

    // `origin` names where the peer comes from (its address), for limits shared by a source's peers.
    void PeerConnected(PeerId peer, std::string origin = {});
    void PeerData(PeerId peer, int channel, std::span<const uint8_t> bytes);
    // The link is gone (closed by the peer or timed out); unknown peers are ignored.
    void PeerGone(PeerId peer, bool timedOut);
    // Drops peers silent for longer than the disconnect timeout.
    void Tick();

    // Milliseconds since the core started; wraps after about 24 days.
    int32_t ServerTime() const;
    std::size_t RoomCount() const { return rooms_.size(); }
    std::size_t PeerCount() const { return peers_.size(); }
    uint64_t DroppedMessages() const { return dropped_; }
    uint64_t DroppedPeers() const { return droppedPeers_; }
    const Options& GetOptions() const { return options_; }

private:
    struct Peer;
    struct Room;
    struct Object {
        int32_t id = 0;
        int32_t owner = 0;
        std::string templateName;
        RoomVector3 pos;
        RoomQuaternion rot;
    };

    void Handle(Peer& p, int channel, room::Msg type, WireReader& r);
    void OnHello(Peer& p, WireReader& r);
    void OnFindOrCreate(Peer& p, WireReader& r);
    void OnCreate(Peer& p, WireReader& r);
    void OnJoin(Peer& p, WireReader& r);
    void OnJoinByNumber(Peer& p, WireReader& r);
    bool CountWrongNumber(Peer& p);
    void OnRaise(Peer& p, int channel, WireReader& r);
    void OnInstantiate(Peer& p, WireReader& r);
    void OnDestroy(Peer& p, WireReader& r);
    void OnCall(Peer& p, WireReader& r);
    void OnUpdate(Peer& p, WireReader& r);

    Room* CreateRoom(Peer& p, std::string name, const RoomOptions& opts);
    void JoinRoom(Peer& p, Room& room);
    void LeaveRoom(Peer& p, bool tellSelf);
    void OpFailed(Peer& p, room::Msg op, RoomErrorCode code, std::string_view message);
    void Drop(Peer& p, std::string_view reason, DisconnectCause cause = DisconnectCause::ByServer);
    void Forget(PeerId id);
    bool TakeToken(Peer& p, int channel);

    void Send(PeerId to, int channel, std::span<const uint8_t> bytes);
    // To the members of a room except one actor (0: nobody is skipped).
    void SendRoom(const Room& room, int channel, std::span<const uint8_t> bytes, int32_t skipActor);
    Peer* MemberByActor(const Room& room, int32_t actor);
    std::string NewName(std::size_t hexChars);
    std::string NewNumber();

    Options options_;
    Sink& sink_;
    TimeSource now_;
    int64_t start_ = 0;
    std::unordered_map<PeerId, std::unique_ptr<Peer>> peers_;
    std::map<std::string, std::unique_ptr<Room>> rooms_;
    // Visible rooms by creation order: random matching takes the oldest that fits.
    std::map<uint64_t, Room*> visible_;
    // Invisible rooms by their readable number.
    std::map<std::string, Room*> numbered_;
    struct Guesses {
        int wrong = 0;
        int64_t since = 0;
    };
    std::unordered_map<std::string, Guesses> guessesByOrigin_;
    uint64_t nextRoomSeq_ = 1;
    uint64_t dropped_ = 0;
    uint64_t droppedPeers_ = 0;
    int64_t lastRateLog_ = -1000000;
    // Names and numbers come from the system's entropy, so no room's number follows from another's.
    std::random_device entropy_;
};

}  // namespace eng
