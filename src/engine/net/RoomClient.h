#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/NetObject.h"
#include "engine/net/RoomCallbacks.h"
#include "engine/net/RoomLink.h"
#include "engine/net/RoomProtocol.h"
#include "engine/net/RoomServiceSettings.h"

namespace eng {

// The room the client is in, as it knows it.
struct RoomInfo {
    std::string name;
    int32_t selfActor = 0;
    int32_t masterActor = 0;
    uint8_t maxPlayers = 2;
    bool visible = true;
    // The readable number a friend joins by (rooms invisible to random matching only; else empty).
    std::string number;
    bool open = true;
    std::vector<RoomPlayer> players;  // in join order, this client included

    int PlayerCount() const { return static_cast<int>(players.size()); }
    const RoomPlayer* Player(int32_t actor) const;
};

// Client of the room service: rooms of two, random matching, rooms by name, properties, raised events,
// network objects with remote calls and a serialization stream, the server clock. Main thread only; every
// operation returns at once and every callback is delivered inside Service(), called once per frame.
// Operations answering bool say whether the request was accepted for sending.
class RoomClient {
public:
    RoomClient(RoomServiceSettings settings, RoomLinkFactory links);
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    bool Connect();
    // To the last server, after a disconnect; false when not disconnected or never connected.
    bool Reconnect();
    // Leaves any room and closes; OnDisconnected(ByClient) follows on a later Service().
    void Disconnect();
    void Service();

    RoomClientState State() const { return state_; }
    const char* StateName() const { return RoomClientStateName(state_); }
    bool IsConnectedAndReady() const {
        return state_ == RoomClientState::ConnectedToMaster || state_ == RoomClientState::Joined;
    }
    bool InRoom() const { return state_ == RoomClientState::Joined && room_.has_value(); }
    bool IsMasterClient() const { return InRoom() && room_->masterActor == room_->selfActor; }
    const RoomInfo* CurrentRoom() const { return InRoom() ? &*room_ : nullptr; }

    const RoomServiceSettings& Settings() const { return settings_; }
    const std::string& Region() const { return settings_.region; }
    const std::string& AppVersion() const { return settings_.appVersion; }
    int SendRate() const { return settings_.sendRate; }
    int SerializationRate() const { return settings_.serializationRate; }
    void SetSerializationRate(int perSecond);
    // No scene loading here; kept so that callers read as they always have.
    void SetAutoSyncScene(bool) {}

    bool FindOrCreateRandomRoom(RoomOptions options = {});
    // With no name the service picks a unique one.
    bool CreateRoom(std::optional<std::string> name, RoomOptions options);
    bool JoinRoom(const std::string& name);
    // Joins the invisible room that the service numbered so; a wrong number fails with RoomNotFound, and
    // the service drops a client after a few wrong numbers.
    bool JoinRoomByNumber(const std::string& number);
    // Rooms keep no inactive places: leaving always drops the place.
    bool LeaveRoom(bool becomeInactive = true);
    // Master only.
    bool SetRoomOpen(bool open);

    // The local player: while outside a room the values are kept and travel with the next join.
    const RoomPlayer& LocalPlayer() const { return local_; }
    bool SetNickname(const std::string& nickname);
    bool SetCustomProperties(const RoomMap& properties);

    bool RaiseEvent(uint8_t code, const RoomValue& content, RoomReceivers receivers = RoomReceivers::Others,
                    bool reliable = true);

    // The local player's new network object, or null when refused (not in a room, over the limit).
    NetObject* Instantiate(const std::string& templateName, RoomVector3 pos = {}, RoomQuaternion rot = {});
    // Owner only; removes the object on every client.
    bool Destroy(NetObject& object);
    NetObject* FindObject(int32_t id) const;
    std::vector<NetObject*> Objects() const;

    // The server's clock in ms: never goes backwards; differences are wrap-safe int32 arithmetic.
    int32_t ServerTimestamp();

    void EnableTrafficStats(bool on) { statsOn_ = on; }
    void ResetTrafficStats() { in_ = out_ = {}; }
    std::string IncomingStatsText() const;
    std::string OutgoingStatsText() const;

    void AddCallbackTarget(RoomCallbacks& target);
    void RemoveCallbackTarget(RoomCallbacks& target);

    // The current link (null while disconnected), for transports' test hooks.
    RoomLink* CurrentLink() const { return link_.get(); }

private:
    friend class NetObject;

    struct Traffic {
        uint64_t packets = 0;
        uint64_t bytes = 0;
    };
    struct PendingOp {
        room::Msg op;
        int64_t deadline;
    };

    bool SendMsg(int channel, WireWriter& w);
    bool SendCall(NetObject& object, const std::string& method, CallTarget target, std::vector<RoomValue> args);
    void Handle(const RoomLink::Incoming& in);
    void HandleMessage(int channel, WireReader& r);
    void OnJoined(WireReader& r);
    void OnOpFailed(room::Msg op, RoomErrorCode code, const std::string& message);
    void Finish(DisconnectCause cause);
    void ClearRoom();
    void RemoveObject(int32_t id);
    void Serialize(int64_t now);
    void Ping(int64_t now);
    void TakeClockSample(int32_t serverTime, int64_t rtt, int64_t now);
    RoomPlayer* FindPlayer(int32_t actor);

    template <class F>
    void Raise(F&& f);

    RoomServiceSettings settings_;
    RoomLinkFactory links_;
    std::unique_ptr<RoomLink> link_;
    RoomClientState state_ = RoomClientState::Disconnected;
    bool everConnected_ = false;
    bool welcomed_ = false;
    bool helloSent_ = false;
    std::optional<DisconnectCause> closing_;  // finish on the next Service
    DisconnectCause kickCause_ = DisconnectCause::None;
    int64_t connectStarted_ = 0;
    int64_t lastHeard_ = 0;
    int64_t nextPing_ = 0;
    int pingsSent_ = 0;
    std::optional<PendingOp> pending_;

    RoomPlayer local_;
    std::optional<RoomInfo> room_;
    std::map<int32_t, std::unique_ptr<NetObject>> objects_;
    int32_t nextObject_ = 1;
    // Own objects whose creation callback waits for the next Service().
    std::vector<int32_t> deferredCreated_;

    // Clock estimate: server time = local time + offset, from the sample with the best round trip.
    int64_t clockOffset_ = 0;
    int64_t bestRtt_ = -1;
    bool clockKnown_ = false;
    std::optional<int32_t> lastStamp_;

    bool statsOn_ = false;
    Traffic in_, out_;
    std::vector<RoomCallbacks*> targets_;
};

}  // namespace eng
