/*
 * Turns the bytes peers send into changes to rooms and into messages for the other members.
 * PeerData filters by channel, size, rate and greeting, then Handle picks a handler, which checks
 * the whole message before it acts and relays through SendRoom. A malformed message ends in Drop,
 * while a well-formed request that can't be met gets OpFailed and the peer stays. JoinRoom and
 * LeaveRoom keep Peer::room, Room::members and the room indexes in step. Drop and Forget destroy
 * the Peer, so a handler must return at once after either.
 */
#include "engine/net/RoomServerCore.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace eng {

using room::Msg;

// A connected client. The room pointer and the actor are set together by JoinRoom and cleared
// together by LeaveRoom, so actor is 0 exactly while room is null.
struct RoomServerCore::Peer {
    PeerId id = 0;
    bool greeted = false;
    std::string origin;
    // Counts over the whole connection and is not reset by a correct number or by the origin's
    // window running out.
    int wrongNumbers = 0;
    std::string userId;
    std::string nickname;
    std::string appVersion;
    RoomMap props;
    // Points into rooms_ without owning. It stays valid because a room is erased only when its
    // last member leaves.
    Room* room = nullptr;
    int32_t actor = 0;
    int64_t lastHeard = 0;
    // Message allowance left per channel. It is fractional, so short gaps between messages still
    // add up.
    double tokens[room::kChannels] = {0, 0};
    int64_t lastRefill = 0;
};

// A room and its live objects, owned by rooms_. It lasts from CreateRoom until LeaveRoom takes out
// the last member.
struct RoomServerCore::Room {
    std::string name;
    std::string number;  // invisible rooms only
    std::string appVersion;
    // Key in visible_. It grows with each room created, so a smaller value means an older room.
    uint64_t seq = 0;
    RoomOptions opts;
    bool open = true;
    // Counts up and never reuses a value within the room, so a newcomer can't inherit the object
    // id range of someone who left.
    int32_t nextActor = 1;
    // Actor of the current master, 0 only until the first JoinRoom.
    int32_t master = 0;
    // The front is the longest-standing member, and LeaveRoom makes it master when the master
    // goes.
    std::vector<PeerId> members;  // in join order
    std::map<int32_t, Object> objects;
};

namespace {

// A message with no body, just its type byte.
std::vector<uint8_t> Only(Msg type) { return {static_cast<uint8_t>(type)}; }


// Accepts 1 to 64 printable ASCII characters without spaces. Bytes of 0x80 and up fail whether
// char is signed (they are negative, so not above the space) or unsigned (they are not below
// 0x7f).
bool ValidRoomName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

RoomServerCore::RoomServerCore(Options options, Sink& sink, TimeSource now)
    : options_(std::move(options)), sink_(sink), now_(std::move(now)) {
    start_ = now_();
}

// Defined here because destroying the unique_ptr members needs the complete Peer and Room types,
// which the header only declares.
RoomServerCore::~RoomServerCore() = default;

// Keeps the low 32 bits of the elapsed time, so after 2147483647 ms the next value is -2147483648.
// Code that compares two readings has to allow for that wrap.
int32_t RoomServerCore::ServerTime() const { return static_cast<int32_t>(static_cast<uint32_t>(now_() - start_)); }

// Each 32-bit draw yields eight hex digits, lowest four bits first, so a 16-digit user id takes
// two draws and a 32-digit room name four.
std::string RoomServerCore::NewName(std::size_t hexChars) {
    static const char* kHex = "0123456789abcdef";
    std::string s;
    while (s.size() < hexChars) {
        uint32_t v = entropy_();
        for (int i = 0; i < 8 && s.size() < hexChars; ++i, v >>= 4) s.push_back(kHex[v & 15]);
    }
    return s;
}

// Draws again while the number belongs to a live room. The loop relies on there being far fewer
// hidden rooms than the 900000 possible numbers, and it would not end if all were taken.
std::string RoomServerCore::NewNumber() {
    std::uniform_int_distribution<int> digits(room::kRoomNumberMin, room::kRoomNumberMax);
    std::string number;
    do number = std::to_string(digits(entropy_));
    while (numbered_.count(number));
    return number;
}

void RoomServerCore::Send(PeerId to, int channel, std::span<const uint8_t> bytes) { sink_.Send(to, channel, bytes); }

// Actors start at 1 and the members all have one, so a skipActor of 0 matches nobody and the
// message reaches the whole room.
void RoomServerCore::SendRoom(const Room& room, int channel, std::span<const uint8_t> bytes, int32_t skipActor) {
    for (PeerId id : room.members) {
        auto it = peers_.find(id);
        if (it != peers_.end() && it->second->actor != skipActor) Send(id, channel, bytes);
    }
}

RoomServerCore::Peer* RoomServerCore::MemberByActor(const Room& room, int32_t actor) {
    for (PeerId id : room.members) {
        auto it = peers_.find(id);
        if (it != peers_.end() && it->second->actor == actor) return it->second.get();
    }
    return nullptr;
}

// Registers a peer with full allowances, and ignores an id that is already known. When the server
// is full no Peer is made, so a later PeerData or PeerGone for the refused id does nothing.
void RoomServerCore::PeerConnected(PeerId id, std::string origin) {
    if (peers_.count(id)) return;
    if (peers_.size() >= static_cast<std::size_t>(options_.maxPeers)) {
        Log::Warning(Format("roomd: refused peer {0}: server full", id));
        WireWriter w = Begin(Msg::Kick);
        w.U8(static_cast<uint8_t>(DisconnectCause::ByServer));
        Send(id, room::kReliable, w.Data());
        sink_.Close(id);
        return;
    }
    auto p = std::make_unique<Peer>();
    p->id = id;
    p->origin = std::move(origin);
    p->lastHeard = p->lastRefill = now_();
    p->tokens[room::kReliable] = options_.reliablePerSecond;
    p->tokens[room::kUnreliable] = options_.unreliablePerSecond;
    peers_.emplace(id, std::move(p));
}

// For a link that has already ended: the room is told, but nothing is sent to the peer and the
// sink is not asked to close.
void RoomServerCore::PeerGone(PeerId id, bool timedOut) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    Log::Info(Format("roomd: peer {0} {1}", id, timedOut ? "timed out" : "left"));
    LeaveRoom(*it->second, false);
    peers_.erase(id);
}

// Takes the peer out of its room and destroys it without a message to it. References to that Peer
// dangle afterwards.
void RoomServerCore::Forget(PeerId id) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    LeaveRoom(*it->second, false);
    peers_.erase(it);
}

// Kicks a peer and forgets it. The id is copied first because Forget destroys p. The kick goes out
// before the link is closed, and Close comes last since the sink expects the core to have
// forgotten the peer by then.
void RoomServerCore::Drop(Peer& p, std::string_view reason, DisconnectCause cause) {
    PeerId id = p.id;
    ++droppedPeers_;
    Log::Warning(Format("roomd: dropped peer {0} ({1}): {2}", id, p.nickname, reason));
    WireWriter w = Begin(Msg::Kick);
    w.U8(static_cast<uint8_t>(cause));
    Send(id, room::kReliable, w.Data());
    Forget(id);
    sink_.Close(id);
}

void RoomServerCore::Tick() {
    int64_t now = now_();
    // Ids are collected first because Drop erases from peers_, which would invalidate the iterator
    // of the loop over it.
    std::vector<PeerId> silent;
    for (auto& [id, p] : peers_)
        if (now - p->lastHeard > options_.disconnectTimeoutMs) silent.push_back(id);
    for (PeerId id : silent) {
        auto it = peers_.find(id);
        if (it != peers_.end()) Drop(*it->second, "silent past the timeout", DisconnectCause::ClientTimeout);
    }
    // Removes origins whose window has run out, so the table doesn't grow with every address that
    // ever guessed wrong.
    std::erase_if(guessesByOrigin_, [&](const auto& g) { return now - g.second.since > options_.wrongNumberWindowMs; });
}

// A token bucket for each channel, refilled by elapsed time and capped at one second's worth. At
// 60 per second an empty bucket gains 30 tokens in 500 ms, and after a long silence it still holds
// only 60.
bool RoomServerCore::TakeToken(Peer& p, int channel) {
    int64_t now = now_();
    double elapsed = static_cast<double>(now - p.lastRefill) / 1000.0;
    p.lastRefill = now;
    const double caps[room::kChannels] = {static_cast<double>(options_.reliablePerSecond),
                                          static_cast<double>(options_.unreliablePerSecond)};
    // Both buckets are refilled, not just the one in use, because they share lastRefill. Skipping
    // one would lose its share of the elapsed time.
    for (int c = 0; c < room::kChannels; ++c) p.tokens[c] = std::min(caps[c], p.tokens[c] + elapsed * caps[c]);
    if (p.tokens[channel] < 1.0) return false;
    p.tokens[channel] -= 1.0;
    return true;
}

// The gate in front of Handle. Checks run from cheap to specific, and p may already be destroyed
// when this returns.
void RoomServerCore::PeerData(PeerId id, int channel, std::span<const uint8_t> bytes) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    Peer& p = *it->second;
    if (channel < 0 || channel >= room::kChannels) return Drop(p, "unknown channel");
    if (bytes.empty() || bytes.size() > RoomWireLimits::kMessageBytes) {
        return Drop(p, Format("message of {0} bytes", bytes.size()));
    }
    // Set before the rate check, so a peer whose updates are being discarded still counts as alive
    // for Tick.
    p.lastHeard = now_();
    if (!TakeToken(p, channel)) {
        // A lost reliable message would break the ordered stream, so going over that rate ends the
        // connection. On the unreliable channel, where loss is expected, just this message is
        // discarded.
        if (channel == room::kReliable) return Drop(p, "over the message rate");
        ++dropped_;
        // At most one such line a second for the whole server, not per peer, so a flood doesn't
        // fill the log.
        if (p.lastHeard - lastRateLog_ >= 1000) {
            lastRateLog_ = p.lastHeard;
            Log::Warning(Format("roomd: peer {0} over the update rate, updates dropped", id));
        }
        return;
    }
    WireReader r(bytes);
    auto type = static_cast<Msg>(r.U8());
    // These types may use either channel; the others must arrive on the reliable one.
    const bool lossy = type == Msg::TimePing || type == Msg::Update || type == Msg::RaiseEvent;
    if (channel == room::kUnreliable && !lossy) return Drop(p, "reliable message on the unreliable channel");
    if (!p.greeted && type != Msg::Hello) return Drop(p, "message before hello");
    Handle(p, channel, type, r);
}

// Dispatches one message from a peer. The inline cases follow the handlers' pattern: read all the
// fields, check Done, and only then change state.
void RoomServerCore::Handle(Peer& p, int channel, Msg type, WireReader& r) {
    switch (type) {
        case Msg::Hello:
            return OnHello(p, r);
        case Msg::TimePing: {
            // The client's own timestamp goes back untouched beside the server time, so the client
            // can work out the round trip without the server keeping anything.
            int32_t sent = r.I32();
            if (!r.Done()) return Drop(p, "malformed time ping");
            WireWriter w = Begin(Msg::TimePong);
            w.I32(sent);
            w.I32(ServerTime());
            return Send(p.id, room::kUnreliable, w.Data());
        }
        case Msg::FindOrCreateRandom:
            return OnFindOrCreate(p, r);
        case Msg::CreateRoom:
            return OnCreate(p, r);
        case Msg::JoinRoom:
            return OnJoin(p, r);
        case Msg::JoinRoomByNumber:
            return OnJoinByNumber(p, r);
        case Msg::LeaveRoom:
            if (!r.Done()) return Drop(p, "malformed leave");
            if (!p.room) return OpFailed(p, type, RoomErrorCode::InvalidOperation, "not in a room");
            return LeaveRoom(p, true);
        case Msg::SetNickname: {
            std::string name = r.Str();
            if (!r.Done()) return Drop(p, "malformed nickname");
            p.nickname = std::move(name);
            // Outside a room the name is just stored, and JoinRoom passes it on later. Inside one,
            // the others are told and the sender is skipped.
            if (!p.room) return;
            WireWriter w = Begin(Msg::NicknameChanged);
            w.I32(p.actor);
            w.Str(p.nickname);
            return SendRoom(*p.room, room::kReliable, w.Data(), p.actor);
        }
        case Msg::SetProps: {
            RoomMap changed = r.Map();
            if (!r.Done()) return Drop(p, "malformed properties");
            // Merges into a copy, where a null value deletes its key: {a:1, b:2} changed by
            // {a:null, c:3} becomes {b:2, c:3}. The size limit applies to the result, so a full
            // map can still swap one key for another.
            RoomMap merged = p.props;
            for (const auto& [k, v] : changed.Entries()) {
                if (v.IsNull())
                    merged.Erase(k);
                else
                    merged.Set(k, v);
            }
            if (merged.Size() > RoomWireLimits::kMapEntries) return Drop(p, "too many properties");
            p.props = std::move(merged);
            if (!p.room) return;
            WireWriter w = Begin(Msg::PropsChanged);
            w.I32(p.actor);
            // Sends the change rather than the merged map, nulls included, so that receivers can
            // delete the same keys.
            w.Map(changed);
            return SendRoom(*p.room, room::kReliable, w.Data(), p.actor);
        }
        case Msg::SetRoomOpen: {
            bool open = r.Bool();
            if (!r.Done()) return Drop(p, "malformed room open");
            if (!p.room || p.room->master != p.actor) {
                return OpFailed(p, type, RoomErrorCode::InvalidOperation, "only the master opens or closes the room");
            }
            // Closing affects later joins and random matching only. Present members stay, and no
            // message announces the change.
            p.room->open = open;
            return;
        }
        case Msg::RaiseEvent:
            return OnRaise(p, channel, r);
        case Msg::Instantiate:
            return OnInstantiate(p, r);
        case Msg::Destroy:
            return OnDestroy(p, r);
        case Msg::Call:
            return OnCall(p, r);
        case Msg::Update:
            return OnUpdate(p, r);
        case Msg::Bye: {
            // Copied because Forget destroys p before the link is closed.
            PeerId id = p.id;
            Log::Info(Format("roomd: peer {0} said goodbye", id));
            Forget(id);
            return sink_.Close(id);
        }
        // Also catches the server-to-client types, which a client may not send.
        default:
            return Drop(p, Format("unknown message {0}", static_cast<int>(type)));
    }
}

// The first message a peer must send. Until it is accepted, PeerData drops the peer for any other
// type.
void RoomServerCore::OnHello(Peer& p, WireReader& r) {
    uint16_t protocol = r.U16();
    std::string appVersion = r.Str();
    std::string nickname = r.Str();
    RoomMap props = r.Map();
    if (!r.Done()) return Drop(p, "malformed hello");
    if (p.greeted) return Drop(p, "second hello");
    // The protocol must match exactly. The app version is compared only when the options name one;
    // otherwise it is stored and later keeps peers of different versions out of each other's
    // rooms.
    if (protocol != room::kProtocolVersion || (!options_.appVersion.empty() && appVersion != options_.appVersion)) {
        return Drop(p, Format("version {0}/{1} refused", protocol, appVersion), DisconnectCause::VersionMismatch);
    }
    p.greeted = true;
    p.appVersion = std::move(appVersion);
    p.nickname = std::move(nickname);
    p.props = std::move(props);
    p.userId = NewName(16);
    Log::Info(Format("roomd: peer {0} connected as {1} ({2}, version {3})", p.id, p.userId, p.nickname, p.appVersion));
    WireWriter w = Begin(Msg::Welcome);
    w.Str(p.userId);
    w.I32(ServerTime());
    Send(p.id, room::kReliable, w.Data());
}

// Reports a refused request without ending the connection. The reply names the request type, so
// the client can tell which one failed.
void RoomServerCore::OpFailed(Peer& p, Msg op, RoomErrorCode code, std::string_view message) {
    WireWriter w = Begin(Msg::OpFailed);
    w.U8(static_cast<uint8_t>(op));
    w.U8(static_cast<uint8_t>(code));
    w.Str(message);
    Send(p.id, room::kReliable, w.Data());
}

namespace {
// Both 0 and anything above 2 become 2, so a request for 5 players gives 2, while 1 stays 1.
uint8_t ClampPlayers(uint8_t n) { return n == 0 || n > 2 ? 2 : n; }
}  // namespace

void RoomServerCore::OnFindOrCreate(Peer& p, WireReader& r) {
    RoomOptions opts;
    opts.maxPlayers = ClampPlayers(r.U8());
    opts.publishUserId = r.Bool();
    opts.visible = true;
    if (!r.Done()) return Drop(p, "malformed random match");
    if (p.room) return OpFailed(p, Msg::FindOrCreateRandom, RoomErrorCode::InvalidOperation, "already in a room");
    // Goes from the oldest room to the newest and takes the first that fits. The player limit must
    // equal the one asked for, but publishUserId is not compared, so the joiner gets the setting
    // of the room it lands in.
    for (auto& [seq, room] : visible_) {
        if (room->open && room->appVersion == p.appVersion && room->members.size() < room->opts.maxPlayers &&
            room->opts.maxPlayers == opts.maxPlayers) {
            return JoinRoom(p, *room);
        }
    }
    Room* room = CreateRoom(p, {}, opts);
    if (!room) return OpFailed(p, Msg::FindOrCreateRandom, RoomErrorCode::ServerFull, "Server is full");
    JoinRoom(p, *room);
}

void RoomServerCore::OnCreate(Peer& p, WireReader& r) {
    std::string name = r.Str();
    RoomOptions opts;
    opts.maxPlayers = ClampPlayers(r.U8());
    opts.visible = r.Bool();
    opts.publishUserId = r.Bool();
    if (!r.Done()) return Drop(p, "malformed create room");
    if (p.room) return OpFailed(p, Msg::CreateRoom, RoomErrorCode::InvalidOperation, "already in a room");
    if (!name.empty() && !ValidRoomName(name)) {
        return OpFailed(p, Msg::CreateRoom, RoomErrorCode::InvalidOperation, "bad room name");
    }
    // Names are unique across app versions as well. CreateRoom depends on this check, since it
    // inserts the name without testing whether it is taken.
    if (!name.empty() && rooms_.count(name)) {
        return OpFailed(p, Msg::CreateRoom, RoomErrorCode::InvalidOperation, "room name taken");
    }
    Room* room = CreateRoom(p, std::move(name), opts);
    if (!room) return OpFailed(p, Msg::CreateRoom, RoomErrorCode::ServerFull, "Server is full");
    JoinRoom(p, *room);
}

// A missing room, one of another app version and a hidden one all get the same answer. Closed is
// tested before full, so a room that is both reports closed.
void RoomServerCore::OnJoin(Peer& p, WireReader& r) {
    std::string name = r.Str();
    if (!r.Done()) return Drop(p, "malformed join room");
    if (p.room) return OpFailed(p, Msg::JoinRoom, RoomErrorCode::InvalidOperation, "already in a room");
    auto it = rooms_.find(name);
    // A room hidden from random matching is entered by its number only.
    if (it == rooms_.end() || it->second->appVersion != p.appVersion || !it->second->opts.visible) {
        return OpFailed(p, Msg::JoinRoom, RoomErrorCode::RoomNotFound, "no such room");
    }
    Room& room = *it->second;
    if (!room.open) return OpFailed(p, Msg::JoinRoom, RoomErrorCode::RoomClosed, "room closed");
    if (room.members.size() >= room.opts.maxPlayers)
        return OpFailed(p, Msg::JoinRoom, RoomErrorCode::RoomFull, "room full");
    JoinRoom(p, room);
}

// A wrong number costs: the client is dropped past its allowance, and its origin's window fills.
bool RoomServerCore::CountWrongNumber(Peer& p) {
    const int64_t now = now_();
    // Creates the entry on an origin's first wrong number. The window starts there and doesn't
    // slide with later ones; once it has passed, the count starts again from zero.
    Guesses& g = guessesByOrigin_[p.origin];
    if (now - g.since > options_.wrongNumberWindowMs) g = {0, now};
    ++g.wrong;
    // With the default of 5, the fifth wrong number still gets an answer and the sixth drops the
    // peer. False tells the caller that p no longer exists.
    if (++p.wrongNumbers > options_.wrongNumbersPerClient) {
        Drop(p, "too many wrong room numbers");
        return false;
    }
    return true;
}

void RoomServerCore::OnJoinByNumber(Peer& p, WireReader& r) {
    std::string number = r.Str();
    if (!r.Done() || number.size() > 16) return Drop(p, "malformed join by number");
    if (p.room) return OpFailed(p, Msg::JoinRoomByNumber, RoomErrorCode::InvalidOperation, "already in a room");
    const int64_t now = now_();
    // Tested before the lookup, so an origin over its limit is refused even with a correct number.
    // Refused tries don't add to the count, so the block ends when the window does.
    if (auto g = guessesByOrigin_.find(p.origin); g != guessesByOrigin_.end() &&
                                                  now - g->second.since <= options_.wrongNumberWindowMs &&
                                                  g->second.wrong >= options_.wrongNumbersPerOrigin) {
        Log::Warning(Format("roomd: peer {0} refused a room number: its address guessed too often", p.id));
        return OpFailed(p, Msg::JoinRoomByNumber, RoomErrorCode::InvalidOperation, "too many wrong room numbers");
    }
    auto it = numbered_.find(number);
    // A number of a room with another app version counts as wrong, just like one that doesn't
    // exist.
    if (it == numbered_.end() || it->second->appVersion != p.appVersion) {
        Log::Info(Format("roomd: peer {0} asked for an unknown room number", p.id));
        if (CountWrongNumber(p)) OpFailed(p, Msg::JoinRoomByNumber, RoomErrorCode::RoomNotFound, "no such room");
        return;
    }
    Room& room = *it->second;
    if (!room.open) return OpFailed(p, Msg::JoinRoomByNumber, RoomErrorCode::RoomClosed, "room closed");
    if (room.members.size() >= room.opts.maxPlayers)
        return OpFailed(p, Msg::JoinRoomByNumber, RoomErrorCode::RoomFull, "room full");
    JoinRoom(p, room);
}

// Registers an empty room, or returns null at the room limit. The caller must have checked that a
// given name is free and must call JoinRoom next, because a room is removed only when a member
// leaves it.
RoomServerCore::Room* RoomServerCore::CreateRoom(Peer& p, std::string name, const RoomOptions& opts) {
    if (rooms_.size() >= static_cast<std::size_t>(options_.maxRooms)) return nullptr;
    if (name.empty()) {
        do name = NewName(32);
        while (rooms_.count(name));
    }
    auto room = std::make_unique<Room>();
    room->name = name;
    room->appVersion = p.appVersion;
    room->seq = nextRoomSeq_++;
    room->opts = opts;
    // Kept because ownership moves into rooms_ below, while the index and the caller still need
    // the pointer.
    Room* raw = room.get();
    if (!opts.visible) {
        raw->number = NewNumber();
        numbered_.emplace(raw->number, raw);
    }
    rooms_.emplace(name, std::move(room));
    if (opts.visible) visible_.emplace(raw->seq, raw);
    // Goes only to a peer whose request made a new room, ahead of the Joined message that carries
    // the name and number.
    Send(p.id, room::kReliable, Only(Msg::Created));
    return raw;
}

// Adds a peer, sends it a full picture of the room and announces it to the others. Callers must
// have checked that the peer is in no room and that this one is open and has space.
void RoomServerCore::JoinRoom(Peer& p, Room& room) {
    p.room = &room;
    p.actor = room.nextActor++;
    if (room.master == 0) room.master = p.actor;
    room.members.push_back(p.id);
    Log::Info(Format("roomd: peer {0} ({1}) joined room {2} as actor {3}", p.id, p.nickname, room.name, p.actor));

    // The player as others may see it: the user id stays blank unless the room publishes ids.
    auto asPlayer = [&](const Peer& q) {
        RoomPlayer pl;
        pl.actor = q.actor;
        if (room.opts.publishUserId) pl.userId = q.userId;
        pl.nickname = q.nickname;
        pl.properties = q.props;
        return pl;
    };
    WireWriter w = Begin(Msg::Joined);
    w.Str(room.name);
    w.I32(p.actor);
    w.I32(room.master);
    w.U8(room.opts.maxPlayers);
    w.Bool(room.opts.visible);
    w.Str(room.number);
    w.U8(static_cast<uint8_t>(room.members.size()));
    // The joiner is already in members, so the list includes it and the count above matches.
    for (PeerId id : room.members) room::WritePlayer(w, asPlayer(*peers_.at(id)));
    // Live objects, so that a late joiner sees what is already there.
    w.U8(static_cast<uint8_t>(room.objects.size()));
    for (const auto& [oid, o] : room.objects) {
        w.I32(o.id);
        w.I32(o.owner);
        w.Str(o.templateName);
        room::WritePose(w, o.pos, o.rot);
    }
    Send(p.id, room::kReliable, w.Data());

    WireWriter e = Begin(Msg::PlayerEntered);
    room::WritePlayer(e, asPlayer(p));
    SendRoom(room, room::kReliable, e.Data(), p.actor);
}

// Takes a peer out of its room, and does nothing if it has none. The peer leaves members first, so
// the broadcasts below reach only those who remain.
void RoomServerCore::LeaveRoom(Peer& p, bool tellSelf) {
    Room* room = p.room;
    if (!room) return;
    int32_t actor = p.actor;
    std::erase(room->members, p.id);
    p.room = nullptr;
    p.actor = 0;
    Log::Info(Format("roomd: peer {0} ({1}) left room {2}", p.id, p.nickname, room->name));
    if (tellSelf) Send(p.id, room::kReliable, Only(Msg::Left));

    WireWriter left = Begin(Msg::PlayerLeft);
    left.I32(actor);
    SendRoom(*room, room::kReliable, left.Data(), 0);
    if (room->master == actor && !room->members.empty()) {
        // The longest-standing remaining member takes over: with actors 1 and 2, when 1 leaves, 2
        // becomes master.
        room->master = peers_.at(room->members.front())->actor;
        WireWriter m = Begin(Msg::MasterChanged);
        m.I32(room->master);
        SendRoom(*room, room::kReliable, m.Data(), 0);
    }
    // The leaver's objects go with it, and each removal is announced. Objects of other members
    // stay, whoever is master.
    for (auto it = room->objects.begin(); it != room->objects.end();) {
        if (it->second.owner != actor) {
            ++it;
            continue;
        }
        WireWriter d = Begin(Msg::ObjectDestroyed);
        d.I32(it->first);
        SendRoom(*room, room::kReliable, d.Data(), 0);
        it = room->objects.erase(it);
    }
    if (room->members.empty()) {
        // The indexes are cleared first: their keys are read from the room, which the erase from
        // rooms_ destroys. For a hidden room the erase from visible_ finds nothing.
        visible_.erase(room->seq);
        if (!room->number.empty()) numbered_.erase(room->number);
        rooms_.erase(room->name);
    }
}

// Relays an event on the channel it came in on, stamped with the actor the server knows rather
// than one the sender claims. Outside a room it is counted and ignored.
void RoomServerCore::OnRaise(Peer& p, int channel, WireReader& r) {
    uint8_t code = r.U8();
    RoomValue content = r.Value();
    auto receivers = static_cast<RoomReceivers>(r.U8());
    if (!r.Done() || static_cast<uint8_t>(receivers) > 2) return Drop(p, "malformed event");
    if (!p.room) {
        ++dropped_;
        return;
    }
    WireWriter w = Begin(Msg::Event);
    w.U8(code);
    w.Value(content);
    w.I32(p.actor);
    if (receivers == RoomReceivers::MasterClient) {
        // The sender gets its own event back when it is the master.
        if (Peer* m = MemberByActor(*p.room, p.room->master)) Send(m->id, channel, w.Data());
        return;
    }
    // With All, the sender also receives the event through the server; otherwise it is skipped.
    SendRoom(*p.room, channel, w.Data(), receivers == RoomReceivers::All ? 0 : p.actor);
}

void RoomServerCore::OnInstantiate(Peer& p, WireReader& r) {
    Object o;
    o.id = r.I32();
    o.templateName = r.Str();
    room::ReadPose(r, o.pos, o.rot);
    if (!r.Done()) return Drop(p, "malformed instantiate");
    // A template outside the configured list drops the peer, even when it is in no room.
    if (std::find(options_.templates.begin(), options_.templates.end(), o.templateName) == options_.templates.end()) {
        return Drop(p, Format("template \"{0}\" is not allowed", o.templateName));
    }
    if (!p.room) {
        ++dropped_;
        return;
    }
    Room& room = *p.room;
    o.owner = p.actor;
    int owned = static_cast<int>(std::count_if(room.objects.begin(), room.objects.end(),
                                               [&](const auto& kv) { return kv.second.owner == p.actor; }));
    // Actor 3 may use 3001 to 3999. 3000 fails on the remainder, and negative or small ids fail
    // because they divide to 0 or less, while actors start at 1.
    bool ownRange = o.id / room::kObjectIdsPerActor == p.actor && o.id % room::kObjectIdsPerActor != 0;
    if (!ownRange || room.objects.count(o.id) || owned >= room::kObjectsPerPlayer) {
        Log::Warning(Format("roomd: peer {0} object {1} refused", p.id, o.id));
        // The refusal is sent as a destroy of the requested id, to the sender alone, and the peer
        // stays connected.
        WireWriter d = Begin(Msg::ObjectDestroyed);
        d.I32(o.id);
        return Send(p.id, room::kReliable, d.Data());
    }
    WireWriter w = Begin(Msg::ObjectCreated);
    w.I32(o.id);
    w.I32(o.owner);
    w.Str(o.templateName);
    room::WritePose(w, o.pos, o.rot);
    // Comes after the message is written, because the move empties the template name.
    room.objects.emplace(o.id, std::move(o));
    SendRoom(room, room::kReliable, w.Data(), p.actor);
}

// Only the owner can destroy an object. An unknown id or someone else's object is counted and
// ignored, without a reply.
void RoomServerCore::OnDestroy(Peer& p, WireReader& r) {
    int32_t id = r.I32();
    if (!r.Done()) return Drop(p, "malformed destroy");
    if (!p.room) return;
    auto it = p.room->objects.find(id);
    if (it == p.room->objects.end() || it->second.owner != p.actor) {
        ++dropped_;
        return;
    }
    p.room->objects.erase(it);
    WireWriter w = Begin(Msg::ObjectDestroyed);
    w.I32(id);
    SendRoom(*p.room, room::kReliable, w.Data(), p.actor);
}

// Relays a method call on a live object of the room, which needn't belong to the caller. The
// method name is passed on as it came; the server doesn't interpret it.
void RoomServerCore::OnCall(Peer& p, WireReader& r) {
    int32_t id = r.I32();
    std::string method = r.Str();
    auto target = static_cast<CallTarget>(r.U8());
    uint8_t argc = r.U8();
    if (argc > RoomWireLimits::kArguments) return Drop(p, "too many call arguments");
    std::vector<RoomValue> args;
    // Stops at the first failed read, and the Done check then rejects the message.
    for (uint8_t i = 0; i < argc && r.Ok(); ++i) args.push_back(r.Value());
    if (!r.Done() || static_cast<uint8_t>(target) > 3) return Drop(p, "malformed call");
    if (!p.room || !p.room->objects.count(id)) {
        ++dropped_;
        return;
    }
    WireWriter w = Begin(Msg::CallRelay);
    w.I32(id);
    w.Str(method);
    w.U8(argc);
    for (const auto& a : args) w.Value(a);
    w.I32(p.actor);
    Room& room = *p.room;
    switch (target) {
        // The caller is skipped for All too. Only AllThroughServer sends the call back to it, in
        // the same reliable stream as the room's other messages.
        case CallTarget::Others:
        case CallTarget::All:
            return SendRoom(room, room::kReliable, w.Data(), p.actor);
        case CallTarget::AllThroughServer:
            return SendRoom(room, room::kReliable, w.Data(), 0);
        case CallTarget::MasterClient:
            // A master calling its own object runs it locally.
            if (room.master == p.actor) return;
            if (Peer* m = MemberByActor(room, room.master)) Send(m->id, room::kReliable, w.Data());
            return;
    }
}

// Relays an owner's state values without storing them, so a late joiner sees the pose from
// Instantiate until the next update arrives.
void RoomServerCore::OnUpdate(Peer& p, WireReader& r) {
    int32_t id = r.I32();
    uint32_t seq = r.U32();
    uint8_t count = r.U8();
    if (count > RoomWireLimits::kArguments) return Drop(p, "too many update values");
    std::vector<RoomValue> values;
    for (uint8_t i = 0; i < count && r.Ok(); ++i) values.push_back(r.Value());
    if (!r.Done()) return Drop(p, "malformed update");
    if (!p.room) return;
    auto it = p.room->objects.find(id);
    if (it == p.room->objects.end() || it->second.owner != p.actor) {
        ++dropped_;
        return;
    }
    WireWriter w = Begin(Msg::UpdateRelay);
    w.I32(id);
    w.I32(p.actor);
    // Passed through unchanged. The server doesn't compare sequence numbers, so spotting stale
    // updates is left to the receiver.
    w.U32(seq);
    w.U8(count);
    for (const auto& v : values) w.Value(v);
    // Goes out unreliable even if the update came in on the reliable channel.
    SendRoom(*p.room, room::kUnreliable, w.Data(), p.actor);
}

}  // namespace eng
