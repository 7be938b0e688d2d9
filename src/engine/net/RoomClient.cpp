/*
 * Runs the client side of a room service over one RoomLink. Requests such as joining write a
 * message, move state_ on and record a deadline in pending_; the answer comes back through
 * Service(), which polls the link and passes incoming messages to Handle and HandleMessage. Those
 * update room_, local_ and objects_ first and then tell the registered targets through Raise.
 * Connect must come first, and Service must keep running, because it also drives timeouts, clock
 * pings, object updates and the final step of a disconnect. InRoom() guards most room work and
 * turns false as soon as leaving or closing begins.
 */
#include "engine/net/RoomClient.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace eng {

using room::Msg;

namespace {

// Compares sequence numbers across the 32-bit wrap: seq 1 after last 0xFFFFFFFF gives a difference
// of 2, so it is newer. An equal number gives 0 and counts as not newer.
bool Newer(uint32_t seq, uint32_t last) { return static_cast<int32_t>(seq - last) > 0; }

}  // namespace

// Returns null for an actor not in the list. The pointer refers into players, so it is good only
// until that list changes.
const RoomPlayer* RoomInfo::Player(int32_t actor) const {
    for (const auto& p : players)
        if (p.actor == actor) return &p;
    return nullptr;
}

// Opens nothing yet; the factory is kept and asked for a fresh link on every connection attempt.
RoomClient::RoomClient(RoomServiceSettings settings, RoomLinkFactory links)
    : settings_(std::move(settings)), links_(std::move(links)) {}

// Raises no callbacks: the targets are detached before the objects go, so receivers hear neither
// OnNetObjectDestroyed nor OnDisconnected.
RoomClient::~RoomClient() {
    for (RoomCallbacks* t : targets_) t->client_ = nullptr;
    targets_.clear();
    objects_.clear();
    if (link_) {
        if (welcomed_) {
            WireWriter w = Begin(Msg::Bye);
            SendMsg(room::kReliable, w);
        }
        link_->Close();
    }
}

// A target belongs to one client at a time. Adding it twice changes nothing, so targets_ holds no
// duplicates, and adding it here takes it away from its former client.
void RoomClient::AddCallbackTarget(RoomCallbacks& target) {
    if (target.client_ == this) return;
    if (target.client_) target.client_->RemoveCallbackTarget(target);
    target.client_ = this;
    targets_.push_back(&target);
}

// Does nothing for a target registered with another client or with none, so callers need not check
// first.
void RoomClient::RemoveCallbackTarget(RoomCallbacks& target) {
    if (target.client_ != this) return;
    target.client_ = nullptr;
    std::erase(targets_, &target);
}

template <class F>
void RoomClient::Raise(F&& f) {
    // A receiver may unregister itself or another one from inside its callback.
    std::vector<RoomCallbacks*> snapshot = targets_;
    // A target whose client_ no longer points here was removed earlier in this round and is
    // skipped. One added during the round is not in the snapshot and first hears the next
    // callback.
    for (RoomCallbacks* t : snapshot)
        if (t->client_ == this) f(*t);
}

// False means nothing was handed to the link, either because there is none or because the writer
// failed, for instance on oversized content. True says nothing about delivery.
bool RoomClient::SendMsg(int channel, WireWriter& w) {
    if (!link_ || w.Failed()) return false;
    // Counts message bytes as written here, without whatever the transport adds.
    if (statsOn_) {
        ++out_.packets;
        out_.bytes += w.Data().size();
    }
    link_->Send(channel, w.Data());
    return true;
}

// True means only that the attempt has started. Hello goes out when the link reports Connected,
// and the client becomes usable on Welcome; later failures arrive as OnDisconnected.
bool RoomClient::Connect() {
    if (state_ != RoomClientState::Disconnected || closing_) return false;
    link_ = links_ ? links_() : nullptr;
    if (!link_ || !link_->Open()) {
        link_.reset();
        Log::Warning(Format("room: cannot connect to {0}:{1}", settings_.host, settings_.port));
        return false;
    }
    state_ = RoomClientState::Connecting;
    // Clears what belonged to the previous connection. A leftover kick cause would be reported for
    // the new link, and an old best round trip would describe a link that is gone.
    welcomed_ = helloSent_ = false;
    kickCause_ = DisconnectCause::None;
    connectStarted_ = lastHeard_ = link_->NowMs();
    bestRtt_ = -1;
    clockKnown_ = false;
    pingsSent_ = 0;
    Log::Info(Format("room: connecting to {0}:{1} (version {2}, send rate {3})", settings_.host, settings_.port,
                     settings_.appVersion, settings_.sendRate));
    return true;
}

bool RoomClient::Reconnect() {
    // everConnected_ is set by the first Welcome, so a client whose earlier attempts all failed
    // has to use Connect().
    if (!everConnected_ || state_ != RoomClientState::Disconnected) return false;
    return Connect();
}

// Drops the link at once but leaves the room, its objects and the callbacks to Finish on the next
// Service(). This lets a receiver call it from inside a callback without others being told in the
// middle of it.
void RoomClient::Disconnect() {
    if (state_ == RoomClientState::Disconnected || closing_) return;
    if (link_) {
        // Bye is sent only if Hello went out before it, so it is never the first message on a
        // link.
        if (helloSent_) {
            WireWriter w = Begin(Msg::Bye);
            SendMsg(room::kReliable, w);
        }
        link_->Close();
        link_.reset();
    }
    state_ = RoomClientState::Disconnecting;
    closing_ = DisconnectCause::ByClient;
}

// Common end of a connection, whether asked for, timed out or closed by the other side. Receivers
// get OnNetObjectDestroyed for the remaining objects before OnDisconnected.
void RoomClient::Finish(DisconnectCause cause) {
    if (link_) {
        link_->Close();
        link_.reset();
    }
    ClearRoom();
    // All of this is reset before OnDisconnected is raised, so a receiver may call Connect() or
    // Reconnect() right there; both refuse while closing_ is set or state_ is not Disconnected.
    closing_.reset();
    pending_.reset();
    welcomed_ = helloSent_ = false;
    state_ = RoomClientState::Disconnected;
    Log::Info(Format("room: disconnected ({0})", DisconnectCauseName(cause)));
    Raise([&](RoomCallbacks& t) { t.OnDisconnected(cause); });
}

// One frame of work in a fixed order: finish a requested close, announce own new objects, handle
// incoming messages, check timeouts, then ping and send updates. Messages come before the timeout
// checks so that data already waiting counts as a sign of life.
void RoomClient::Service() {
    if (closing_) return Finish(*closing_);
    if (!deferredCreated_.empty()) {
        // The list is moved out first, so an object instantiated inside one of these callbacks is
        // announced on the next Service(). Looking up every id again skips objects destroyed in
        // the meantime.
        std::vector<int32_t> ids = std::move(deferredCreated_);
        deferredCreated_.clear();
        for (int32_t id : ids)
            if (NetObject* o = FindObject(id)) Raise([&](RoomCallbacks& t) { t.OnNetObjectCreated(*o); });
    }
    if (!link_) return;
    std::vector<RoomLink::Incoming> incoming;
    link_->Poll(incoming);
    for (const auto& in : incoming) {
        Handle(in);
        // Handling a message can end the connection, through Finish or a receiver calling
        // Disconnect(). The rest of the batch is then dropped, and the code below may rely on
        // link_.
        if (!link_) return;
    }
    int64_t now = link_->NowMs();
    // Until Welcome only the connect timeout applies, measured from Connect(), so it covers both
    // opening the link and the server's answer.
    if (!welcomed_) {
        if (now - connectStarted_ > settings_.connectTimeoutMs) Finish(DisconnectCause::ConnectFailed);
        return;
    }
    if (now - lastHeard_ > settings_.disconnectTimeoutMs) return Finish(DisconnectCause::ServerTimeout);
    if (pending_ && now > pending_->deadline) {
        // The operation is copied out before the reset, which would destroy it. A timeout then
        // takes the same path as a refusal by the server, so receivers handle both in one
        // callback.
        Msg op = pending_->op;
        pending_.reset();
        if (op == Msg::LeaveRoom) {
            Log::Warning("room: leaving timed out");
        } else {
            OnOpFailed(op, RoomErrorCode::Timeout, "no answer from the server");
        }
    }
    Ping(now);
    if (InRoom()) Serialize(now);
}

void RoomClient::Handle(const RoomLink::Incoming& in) {
    using Kind = RoomLink::Incoming::Kind;
    switch (in.kind) {
        case Kind::Connected: {
            // Hello carries the nickname and properties set so far, which is why their setters
            // send nothing until helloSent_ is true.
            WireWriter w = Begin(Msg::Hello);
            w.U16(room::kProtocolVersion);
            w.Str(settings_.appVersion);
            w.Str(local_.nickname);
            w.Map(local_.properties);
            helloSent_ = SendMsg(room::kReliable, w);
            return;
        }
        case Kind::Closed: {
            // The most specific cause wins: a reason announced by an earlier Kick, then
            // ConnectFailed if Welcome never came, even when the link timed out, and only then
            // timeout or ByServer.
            DisconnectCause cause = kickCause_ != DisconnectCause::None ? kickCause_
                                    : !welcomed_                        ? DisconnectCause::ConnectFailed
                                    : in.timedOut                       ? DisconnectCause::ServerTimeout
                                                                        : DisconnectCause::ByServer;
            return Finish(cause);
        }
        case Kind::Data: {
            if (statsOn_) {
                ++in_.packets;
                in_.bytes += in.data.size();
            }
            // Any data counts as a sign of life, including pongs and messages that turn out
            // malformed.
            lastHeard_ = link_->NowMs();
            WireReader r(in.data);
            HandleMessage(in.channel, r);
            return;
        }
    }
}

// The pointer refers into room_->players and dies when a player is added or removed, or the room
// is cleared. The handlers therefore give receivers copies.
RoomPlayer* RoomClient::FindPlayer(int32_t actor) {
    if (!room_) return nullptr;
    for (auto& p : room_->players)
        if (p.actor == actor) return &p;
    return nullptr;
}

// Apart from Kick, a case reads all its fields and checks Done() before it changes anything, so a
// malformed message is logged and leaves no half-applied state.
void RoomClient::HandleMessage(int /*channel*/, WireReader& r) {
    auto type = static_cast<Msg>(r.U8());
    auto bad = [&] { Log::Warning(Format("room: malformed message {0} from the server", static_cast<int>(type))); };
    switch (type) {
        case Msg::Welcome: {
            std::string userId = r.Str();
            int32_t serverTime = r.I32();
            if (!r.Done()) return bad();
            int64_t now = link_->NowMs();
            local_.userId = std::move(userId);
            welcomed_ = everConnected_ = true;
            state_ = RoomClientState::ConnectedToMaster;
            // The first clock sample takes the whole time since Connect() as its round trip. That
            // includes opening the link, so a quicker ping soon replaces it.
            TakeClockSample(serverTime, now - connectStarted_, now);
            // Makes the first ping due in this same Service() call.
            nextPing_ = now;
            Log::Info(Format("room: connected as {0}", local_.userId));
            Raise([](RoomCallbacks& t) { t.OnConnected(); });
            Raise([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
            return;
        }
        case Msg::TimePong: {
            int32_t sent = r.I32();
            int32_t serverTime = r.I32();
            if (!r.Done()) return bad();
            int64_t now = link_->NowMs();
            // Subtracts the low 32 bits, so the result survives the wrap: sent 0xFFFFFFF0 and now
            // 0x10 give 0x20, or 32 ms. Negative results and those of a minute or more are
            // ignored.
            int32_t rtt = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(sent));
            if (rtt >= 0 && rtt < 60000) TakeClockSample(serverTime, rtt, now);
            return;
        }
        case Msg::Created:
            if (!r.Done()) return bad();
            // Only announces the creation; the state changes when Joined arrives.
            return Raise([](RoomCallbacks& t) { t.OnCreatedRoom(); });
        case Msg::Joined:
            return OnJoined(r);
        case Msg::OpFailed: {
            auto op = static_cast<Msg>(r.U8());
            auto code = static_cast<RoomErrorCode>(r.U8());
            std::string message = r.Str();
            if (!r.Done()) return bad();
            return OnOpFailed(op, code, message);
        }
        case Msg::PlayerEntered: {
            RoomPlayer p = room::ReadPlayer(r);
            if (!r.Done()) return bad();
            // Ignores a player already listed, so an actor number appears once and receivers are
            // not told twice.
            if (!InRoom() || FindPlayer(p.actor)) return;
            room_->players.push_back(p);
            return Raise([&](RoomCallbacks& t) { t.OnPlayerEnteredRoom(p); });
        }
        case Msg::PlayerLeft: {
            int32_t actor = r.I32();
            if (!r.Done()) return bad();
            RoomPlayer* p = FindPlayer(actor);
            // The local player is not removed this way; its own departure arrives as Left.
            if (!p || p->isLocal) return;
            // Copied before the erase, because receivers still need the player's data. The
            // player's objects are not touched here and stay until ObjectDestroyed or the end of
            // the room.
            RoomPlayer gone = *p;
            std::erase_if(room_->players, [&](const RoomPlayer& q) { return q.actor == actor; });
            return Raise([&](RoomCallbacks& t) { t.OnPlayerLeftRoom(gone); });
        }
        case Msg::MasterChanged: {
            int32_t actor = r.I32();
            if (!r.Done()) return bad();
            RoomPlayer* p = FindPlayer(actor);
            if (!p) return;
            room_->masterActor = actor;
            RoomPlayer master = *p;
            return Raise([&](RoomCallbacks& t) { t.OnMasterClientSwitched(master); });
        }
        case Msg::PropsChanged: {
            int32_t actor = r.I32();
            RoomMap changed = r.Map();
            if (!r.Done()) return bad();
            RoomPlayer* p = FindPlayer(actor);
            if (!p) return;
            // A null value deletes its key. Receivers get the updated player plus the raw changes,
            // nulls included, so they can tell which keys went away.
            for (const auto& [k, v] : changed.Entries()) {
                if (v.IsNull())
                    p->properties.Erase(k);
                else
                    p->properties.Set(k, v);
            }
            RoomPlayer copy = *p;
            return Raise([&](RoomCallbacks& t) { t.OnPlayerPropertiesChanged(copy, changed); });
        }
        case Msg::NicknameChanged: {
            int32_t actor = r.I32();
            std::string name = r.Str();
            if (!r.Done()) return bad();
            // Changes the stored name without raising a callback; code showing names has to read
            // it again.
            if (RoomPlayer* p = FindPlayer(actor)) p->nickname = std::move(name);
            return;
        }
        case Msg::Left:
            if (!r.Done()) return bad();
            // The room is gone and the state ready before OnLeftRoom is raised, so a receiver may
            // ask for the next room from inside it.
            ClearRoom();
            pending_.reset();
            state_ = RoomClientState::ConnectedToMaster;
            Raise([](RoomCallbacks& t) { t.OnLeftRoom(); });
            return Raise([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
        case Msg::Event: {
            uint8_t code = r.U8();
            RoomValue content = r.Value();
            int32_t sender = r.I32();
            if (!r.Done()) return bad();
            if (!InRoom()) return;
            return Raise([&](RoomCallbacks& t) { t.OnEvent(code, content, sender); });
        }
        case Msg::ObjectCreated: {
            int32_t id = r.I32();
            int32_t owner = r.I32();
            std::string templateName = r.Str();
            RoomVector3 pos;
            RoomQuaternion rot;
            room::ReadPose(r, pos, rot);
            if (!r.Done()) return bad();
            // Objects already known are ignored, among them own ones that Instantiate has added,
            // and the owner must be a listed player.
            if (!InRoom() || objects_.count(id) || !FindPlayer(owner)) return;
            auto obj = std::make_unique<NetObject>(*this, id, owner, std::move(templateName), pos, rot);
            NetObject& ref = *obj;
            objects_.emplace(id, std::move(obj));
            return Raise([&](RoomCallbacks& t) { t.OnNetObjectCreated(ref); });
        }
        case Msg::ObjectDestroyed: {
            int32_t id = r.I32();
            if (!r.Done()) return bad();
            return RemoveObject(id);
        }
        case Msg::CallRelay: {
            int32_t id = r.I32();
            std::string method = r.Str();
            uint8_t argc = r.U8();
            // Bounds the count before reading; the loop below also stops at the first failed read
            // instead of adding useless values.
            if (argc > RoomWireLimits::kArguments) return bad();
            std::vector<RoomValue> args;
            for (uint8_t i = 0; i < argc && r.Ok(); ++i) args.push_back(r.Value());
            int32_t sender = r.I32();
            if (!r.Done()) return bad();
            NetObject* o = FindObject(id);
            // Calls are not queued: without an observer at this moment the call is lost.
            if (!o || !o->observer_) return;
            // The time stamp is taken on arrival, since the message carries no sending time.
            RoomMessageInfo info{sender, ServerTimestamp()};
            o->observer_->OnRemoteCall(method, args, info);
            return;
        }
        case Msg::UpdateRelay: {
            int32_t id = r.I32();
            int32_t sender = r.I32();
            uint32_t seq = r.U32();
            uint8_t count = r.U8();
            if (count > RoomWireLimits::kArguments) return bad();
            std::vector<RoomValue> values;
            for (uint8_t i = 0; i < count && r.Ok(); ++i) values.push_back(r.Value());
            if (!r.Done()) return bad();
            NetObject* o = FindObject(id);
            // Only the owner's updates count; those naming another sender are dropped.
            if (!o || o->owner_ != sender) return;
            // Sequenced: an update older than the last one received is stale.
            if (o->anyIn_ && !Newer(seq, o->seqIn_)) return;
            // Recorded even without an observer, so one attached later is not given an older
            // update that arrives late. anyIn_ lets the first update through whatever its number.
            o->anyIn_ = true;
            o->seqIn_ = seq;
            if (!o->observer_) return;
            SerializeStream stream(std::move(values));
            RoomMessageInfo info{sender, ServerTimestamp()};
            o->observer_->OnSerialize(stream, info);
            return;
        }
        case Msg::Kick: {
            auto cause = static_cast<DisconnectCause>(r.U8());
            // An unreadable or out-of-range cause becomes ByServer.
            if (!r.Done() || static_cast<uint8_t>(cause) > static_cast<uint8_t>(DisconnectCause::VersionMismatch)) {
                cause = DisconnectCause::ByServer;
            }
            // None must not be stored, because Handle reads it as no kick received. The connection
            // ends only when the link reports Closed, and the cause waits here until then.
            kickCause_ = cause == DisconnectCause::None ? DisconnectCause::ByServer : cause;
            Log::Warning(Format("room: the server closes the connection ({0})", DisconnectCauseName(kickCause_)));
            return;
        }
        default:
            Log::Warning(Format("room: unknown message {0} from the server", static_cast<int>(type)));
    }
}

// Reads the whole description into locals and commits it in one go, so OnJoinedRoom receivers see
// a complete room and player list.
void RoomClient::OnJoined(WireReader& r) {
    RoomInfo info;
    info.name = r.Str();
    info.selfActor = r.I32();
    info.masterActor = r.I32();
    info.maxPlayers = r.U8();
    info.visible = r.Bool();
    info.number = r.Str();
    uint8_t n = r.U8();
    for (uint8_t i = 0; i < n && r.Ok(); ++i) info.players.push_back(room::ReadPlayer(r));
    struct Spawn {
        int32_t id, owner;
        std::string templateName;
        RoomVector3 pos;
        RoomQuaternion rot;
    };
    std::vector<Spawn> spawns;
    uint8_t objects = r.U8();
    for (uint8_t i = 0; i < objects && r.Ok(); ++i) {
        Spawn s;
        s.id = r.I32();
        s.owner = r.I32();
        s.templateName = r.Str();
        room::ReadPose(r, s.pos, s.rot);
        spawns.push_back(std::move(s));
    }
    // Also refuses a room that does not list this client. pending_ stays set, so the join then
    // ends as a timeout failure.
    if (!r.Done() || !info.Player(info.selfActor)) {
        Log::Warning("room: malformed room description from the server");
        return;
    }
    for (auto& p : info.players) p.isLocal = p.actor == info.selfActor;
    local_.actor = info.selfActor;
    room_ = std::move(info);
    pending_.reset();
    state_ = RoomClientState::Joined;
    Log::Info(
        Format("room: joined {0} as actor {1} ({2} players)", room_->name, room_->selfActor, room_->players.size()));
    Raise([](RoomCallbacks& t) { t.OnJoinedRoom(); });
    for (auto& s : spawns) {
        // OnJoinedRoom or an earlier creation callback may have left the room or instantiated
        // objects, so room, id and owner are checked again for every object.
        if (!InRoom() || objects_.count(s.id) || !FindPlayer(s.owner)) continue;
        auto obj = std::make_unique<NetObject>(*this, s.id, s.owner, s.templateName, s.pos, s.rot);
        NetObject& ref = *obj;
        objects_.emplace(s.id, std::move(obj));
        Raise([&](RoomCallbacks& t) { t.OnNetObjectCreated(ref); });
    }
}

void RoomClient::OnOpFailed(Msg op, RoomErrorCode code, const std::string& message) {
    // Both resets come before the callbacks, so a receiver may start another request at once, for
    // example CreateRoom from OnJoinRandomFailed.
    pending_.reset();
    if (state_ == RoomClientState::Joining) state_ = RoomClientState::ConnectedToMaster;
    Log::Warning(Format("room: operation {0} failed: {1} {2}", static_cast<int>(op), RoomErrorCodeName(code), message));
    switch (op) {
        case Msg::FindOrCreateRandom:
            return Raise([&](RoomCallbacks& t) { t.OnJoinRandomFailed(code, message); });
        case Msg::CreateRoom:
            return Raise([&](RoomCallbacks& t) { t.OnCreateRoomFailed(code, message); });
        case Msg::JoinRoom:
        case Msg::JoinRoomByNumber:
            return Raise([&](RoomCallbacks& t) { t.OnJoinRoomFailed(code, message); });
        case Msg::LeaveRoom:
            if (state_ == RoomClientState::Leaving) state_ = RoomClientState::ConnectedToMaster;
            return;
        default:
            return;
    }
}

void RoomClient::ClearRoom() {
    // Own objects' copies elsewhere are removed by the server; here every local copy goes.
    while (!objects_.empty()) RemoveObject(objects_.begin()->first);
    // Ids can come up again in a later room, so waiting ones must not outlive this one.
    deferredCreated_.clear();
    room_.reset();
    local_.actor = 0;
}

void RoomClient::RemoveObject(int32_t id) {
    auto it = objects_.find(id);
    if (it == objects_.end()) return;
    NetObject& o = *it->second;
    // Receivers are told while the object still exists and can be found. The erase goes by id, not
    // by the iterator, since a receiver may already have removed the object.
    Raise([&](RoomCallbacks& t) { t.OnNetObjectDestroyed(o); });
    objects_.erase(id);
}

// Like the other ways into a room, it is accepted only in ConnectedToMaster. Moving to Joining
// blocks a second request, so the single pending_ slot is enough; Joined, OpFailed or the deadline
// ends the wait.
bool RoomClient::FindOrCreateRandomRoom(RoomOptions options) {
    if (state_ != RoomClientState::ConnectedToMaster) return false;
    WireWriter w = Begin(Msg::FindOrCreateRandom);
    w.U8(options.maxPlayers);
    w.Bool(options.publishUserId);
    if (!SendMsg(room::kReliable, w)) return false;
    state_ = RoomClientState::Joining;
    pending_ = PendingOp{Msg::FindOrCreateRandom, link_->NowMs() + settings_.operationTimeoutMs};
    return true;
}

bool RoomClient::CreateRoom(std::optional<std::string> name, RoomOptions options) {
    if (state_ != RoomClientState::ConnectedToMaster) return false;
    WireWriter w = Begin(Msg::CreateRoom);
    // A missing name goes out as an empty string.
    w.Str(name.value_or(""));
    w.U8(options.maxPlayers);
    w.Bool(options.visible);
    w.Bool(options.publishUserId);
    if (!SendMsg(room::kReliable, w)) return false;
    state_ = RoomClientState::Joining;
    pending_ = PendingOp{Msg::CreateRoom, link_->NowMs() + settings_.operationTimeoutMs};
    return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (state_ != RoomClientState::ConnectedToMaster || name.empty()) return false;
    WireWriter w = Begin(Msg::JoinRoom);
    w.Str(name);
    if (!SendMsg(room::kReliable, w)) return false;
    state_ = RoomClientState::Joining;
    pending_ = PendingOp{Msg::JoinRoom, link_->NowMs() + settings_.operationTimeoutMs};
    return true;
}

bool RoomClient::JoinRoomByNumber(const std::string& number) {
    if (state_ != RoomClientState::ConnectedToMaster || number.empty()) return false;
    WireWriter w = Begin(Msg::JoinRoomByNumber);
    w.Str(number);
    if (!SendMsg(room::kReliable, w)) return false;
    state_ = RoomClientState::Joining;
    pending_ = PendingOp{Msg::JoinRoomByNumber, link_->NowMs() + settings_.operationTimeoutMs};
    return true;
}

// InRoom() is false from here on, so events and new objects are ignored while waiting; room_ and
// the objects stay until Left arrives. The argument has no effect.
bool RoomClient::LeaveRoom(bool /*becomeInactive*/) {
    if (!InRoom()) return false;
    WireWriter w = Begin(Msg::LeaveRoom);
    if (!SendMsg(room::kReliable, w)) return false;
    state_ = RoomClientState::Leaving;
    pending_ = PendingOp{Msg::LeaveRoom, link_->NowMs() + settings_.operationTimeoutMs};
    return true;
}

bool RoomClient::SetRoomOpen(bool open) {
    if (!IsMasterClient()) return false;
    WireWriter w = Begin(Msg::SetRoomOpen);
    w.Bool(open);
    if (!SendMsg(room::kReliable, w)) return false;
    // Set without waiting for an answer. Being master implies being in a room, so room_ has a
    // value here.
    room_->open = open;
    return true;
}

bool RoomClient::SetNickname(const std::string& nickname) {
    if (nickname.size() > RoomWireLimits::kString) return false;
    local_.nickname = nickname;
    // The local player exists twice, as local_ and as an entry in the room's list, and both must
    // agree.
    if (RoomPlayer* self = InRoom() ? FindPlayer(room_->selfActor) : nullptr) self->nickname = nickname;
    if (!helloSent_) return true;
    WireWriter w = Begin(Msg::SetNickname);
    w.Str(nickname);
    return SendMsg(room::kReliable, w);
}

// Sends only the changes but stores the merged result. With {a:1, b:2} stored, passing {b:null,
// c:3} leaves {a:1, c:3}, while b and c go to the server.
bool RoomClient::SetCustomProperties(const RoomMap& properties) {
    RoomMap merged = local_.properties;
    for (const auto& [k, v] : properties.Entries()) {
        if (v.IsNull())
            merged.Erase(k);
        else
            merged.Set(k, v);
    }
    WireWriter w = Begin(Msg::SetProps);
    w.Map(properties);
    // Both limits are checked before anything is stored, so a refusal here leaves the old
    // properties intact.
    if (merged.Size() > RoomWireLimits::kMapEntries || w.Failed()) return false;
    local_.properties = std::move(merged);
    if (RoomPlayer* self = InRoom() ? FindPlayer(room_->selfActor) : nullptr) self->properties = local_.properties;
    if (!helloSent_) return true;
    return SendMsg(room::kReliable, w);
}

// Calls no local receiver; the sender sees its own event only if the server sends it back.
bool RoomClient::RaiseEvent(uint8_t code, const RoomValue& content, RoomReceivers receivers, bool reliable) {
    if (!InRoom()) return false;
    WireWriter w = Begin(Msg::RaiseEvent);
    w.U8(code);
    w.Value(content);
    w.U8(static_cast<uint8_t>(receivers));
    return SendMsg(reliable ? room::kReliable : room::kUnreliable, w);
}

// Creates the local object at once, without waiting for an answer. If sending fails nothing is
// added.
NetObject* RoomClient::Instantiate(const std::string& templateName, RoomVector3 pos, RoomQuaternion rot) {
    if (!InRoom()) return nullptr;
    const int32_t self = room_->selfActor;
    auto owned =
        std::count_if(objects_.begin(), objects_.end(), [&](const auto& kv) { return kv.second->owner_ == self; });
    if (owned >= room::kObjectsPerPlayer) {
        Log::Warning(Format("room: at most {0} network objects per player", room::kObjectsPerPlayer));
        return nullptr;
    }
    int32_t id = 0;
    for (int tries = 0; tries < room::kObjectIdsPerActor && (id == 0 || objects_.count(id)); ++tries) {
        // Every actor has its own block of ids, so clients can choose ids without asking. If
        // kObjectIdsPerActor were 1000, actor 3 with nextObject_ 7 would get 3007. nextObject_
        // runs from 1 to 999 and returns to 1, and ids still in use are passed over.
        id = self * room::kObjectIdsPerActor + nextObject_;
        nextObject_ = nextObject_ % (room::kObjectIdsPerActor - 1) + 1;
    }
    WireWriter w = Begin(Msg::Instantiate);
    w.I32(id);
    w.Str(templateName);
    room::WritePose(w, pos, rot);
    if (!SendMsg(room::kReliable, w)) return nullptr;
    auto obj = std::make_unique<NetObject>(*this, id, self, templateName, pos, rot);
    NetObject* raw = obj.get();
    objects_.emplace(id, std::move(obj));
    // OnNetObjectCreated waits for the next Service(), so the caller has the pointer before
    // receivers hear of the object.
    deferredCreated_.push_back(id);
    return raw;
}

// Comparing addresses ensures that this very object is registered here, not just one with the same
// id. No OnNetObjectDestroyed is raised for it on this client.
bool RoomClient::Destroy(NetObject& object) {
    if (!InRoom() || object.owner_ != room_->selfActor || FindObject(object.id_) != &object) return false;
    WireWriter w = Begin(Msg::Destroy);
    w.I32(object.id_);
    SendMsg(room::kReliable, w);
    // The id is copied because the erase below deletes the object, after which the caller's
    // reference is dead.
    int32_t id = object.id_;
    std::erase(deferredCreated_, id);
    objects_.erase(id);
    return true;
}

NetObject* RoomClient::FindObject(int32_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second.get();
}

// Lists the objects in ascending id order. The client keeps ownership, and a pointer dies with its
// object.
std::vector<NetObject*> RoomClient::Objects() const {
    std::vector<NetObject*> out;
    for (const auto& [id, o] : objects_) out.push_back(o.get());
    return out;
}

bool RoomClient::SendCall(NetObject& object, const std::string& method, CallTarget target,
                          std::vector<RoomValue> args) {
    if (!InRoom() || FindObject(object.id_) != &object || args.size() > RoomWireLimits::kArguments) return false;
    WireWriter w = Begin(Msg::Call);
    w.I32(object.id_);
    w.Str(method);
    w.U8(static_cast<uint8_t>(target));
    w.U8(static_cast<uint8_t>(args.size()));
    for (const auto& a : args) w.Value(a);
    // Checked before the local call, so a call too large to send does not run here either.
    if (w.Failed()) return false;
    const bool runHere = target == CallTarget::All || (target == CallTarget::MasterClient && IsMasterClient());
    // All sends and also runs here; MasterClient runs here without sending if this client is the
    // master, and is only sent otherwise. Other targets are only sent. The local run happens
    // inside this function, not in Service().
    if (target != CallTarget::MasterClient || !IsMasterClient()) SendMsg(room::kReliable, w);
    if (runHere && object.observer_) {
        object.observer_->OnRemoteCall(method, args, RoomMessageInfo{room_->selfActor, ServerTimestamp()});
    }
    return true;
}

void RoomClient::SetSerializationRate(int perSecond) { settings_.serializationRate = std::clamp(perSecond, 1, 60); }

void RoomClient::Serialize(int64_t now) {
    // The initial rate comes from the settings without the clamp of SetSerializationRate, so max
    // keeps a zero from dividing. A rate of 20 gives 50 ms.
    const int64_t interval = 1000 / std::max(1, settings_.serializationRate);
    for (auto& [id, o] : objects_) {
        if (o->owner_ != room_->selfActor || !o->observer_) continue;
        if (now < o->nextSerializeMs_) continue;
        // Keeps a steady beat without bursts. With an interval of 50 and an update due at 1000,
        // running at 1010 sets 1050, so small delays do not add up; running at 1060 sets 1110 and
        // skips the missed slot.
        o->nextSerializeMs_ = (o->nextSerializeMs_ == 0 || now - o->nextSerializeMs_ >= interval)
                                  ? now + interval
                                  : o->nextSerializeMs_ + interval;
        SerializeStream stream(true);
        o->observer_->OnSerialize(stream, RoomMessageInfo{room_->selfActor, ServerTimestamp()});
        // An observer that writes nothing sends nothing, and it may have closed the connection
        // from inside its callback.
        if (stream.Count() == 0 || !link_) continue;
        if (stream.Count() > RoomWireLimits::kArguments) {
            Log::Warning(Format("room: update of object {0} has too many values", id));
            continue;
        }
        WireWriter w = Begin(Msg::Update);
        w.I32(id);
        // Receivers drop updates whose number is not newer, so it must grow with every update
        // sent; gaps do no harm.
        w.U32(++o->seqOut_);
        w.U8(static_cast<uint8_t>(stream.Count()));
        for (const auto& v : stream.Values()) w.Value(v);
        if (!SendMsg(room::kUnreliable, w)) Log::Warning(Format("room: update of object {0} is too large", id));
    }
}

void RoomClient::Ping(int64_t now) {
    if (now < nextPing_) return;
    WireWriter w = Begin(Msg::TimePing);
    // Sends the low 32 bits of the local clock, which TimePong brings back to measure the round
    // trip.
    w.I32(static_cast<int32_t>(static_cast<uint32_t>(now)));
    SendMsg(room::kUnreliable, w);
    // A quick burst first, so that the clock settles on a good sample; then one keep-alive a second, or
    // four per timeout when the timeout is short, so that one late ping never counts as silence.
    const int64_t keepAlive = std::clamp<int64_t>(settings_.disconnectTimeoutMs / 4, 50, 1000);
    // With a timeout of 2000 ms keepAlive is 500: the first seven pings are each followed by 200
    // ms, later ones by 500. A timeout of 100 would give 25, which is raised to 50.
    nextPing_ = now + (++pingsSent_ < 8 ? std::min<int64_t>(200, keepAlive) : keepAlive);
}

void RoomClient::TakeClockSample(int32_t serverTime, int64_t rtt, int64_t now) {
    // A shorter round trip leaves less room for error in the halving below. An equal one is
    // accepted, so the estimate stays fresh.
    if (clockKnown_ && rtt > bestRtt_) return;
    bestRtt_ = rtt;
    // Assumes the answer took half the round trip: server time 5000, round trip 80 and local time
    // 1000 give an offset of 4040, so local 1100 reads as 5140.
    clockOffset_ = static_cast<int64_t>(serverTime) + rtt / 2 - now;
    clockKnown_ = true;
}

// Prefers a time the link supplies itself, then the estimate from pings, and without either
// repeats the last stamp, or 0 if there was none.
int32_t RoomClient::ServerTimestamp() {
    std::optional<int32_t> v = link_ ? link_->SharedServerTime() : std::nullopt;
    if (!v && link_ && clockKnown_) v = static_cast<int32_t>(static_cast<uint32_t>(link_->NowMs() + clockOffset_));
    if (!v) return lastStamp_.value_or(0);
    // A better sample can move the estimate back. After 5140, a computed 5130 still returns 5140
    // until the clock catches up. The unsigned difference keeps the comparison right across the
    // wrap.
    if (lastStamp_ && static_cast<int32_t>(static_cast<uint32_t>(*v) - static_cast<uint32_t>(*lastStamp_)) < 0) {
        return *lastStamp_;
    }
    lastStamp_ = v;
    return *v;
}

// Totals since the last reset, growing only while traffic statistics are enabled.
std::string RoomClient::IncomingStatsText() const {
    return Format("in: {0} packets, {1} bytes", in_.packets, in_.bytes);
}

std::string RoomClient::OutgoingStatsText() const {
    return Format("out: {0} packets, {1} bytes", out_.packets, out_.bytes);
}

}  // namespace eng
