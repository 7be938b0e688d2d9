#pragma once
#include <cstdint>

#include "engine/net/RoomTypes.h"
#include "engine/net/RoomWire.h"

namespace eng::room {

inline constexpr uint16_t kProtocolVersion = 2;
// Channel 0 is reliable and ordered; channel 1 carries serialization updates and clock pings unsequenced
// by the link (updates carry their own sequence number).
inline constexpr int kReliable = 0;
inline constexpr int kUnreliable = 1;
inline constexpr int kChannels = 2;

// Object ids are actor * kObjectIdsPerActor + n, so an owner is checked from the id alone.
inline constexpr int32_t kObjectIdsPerActor = 1000;
inline constexpr int kObjectsPerPlayer = 2;
// Readable numbers of rooms hidden from random matching: six digits, drawn at random.
inline constexpr int kRoomNumberMin = 100000;
inline constexpr int kRoomNumberMax = 999999;

enum class Msg : uint8_t {
    // client to server
    Hello = 1,
    TimePing,
    FindOrCreateRandom,
    CreateRoom,
    JoinRoom,
    LeaveRoom,
    SetNickname,
    SetProps,
    SetRoomOpen,
    RaiseEvent,
    Instantiate,
    Destroy,
    Call,
    Update,
    Bye,
    JoinRoomByNumber,
    // server to client
    Welcome = 64,
    TimePong,
    Created,
    Joined,
    OpFailed,
    PlayerEntered,
    PlayerLeft,
    MasterChanged,
    PropsChanged,
    NicknameChanged,
    Left,
    Event,
    ObjectCreated,
    ObjectDestroyed,
    CallRelay,
    UpdateRelay,
    Kick,
};

// A message starts with its type.
inline WireWriter Begin(Msg type) {
    WireWriter w;
    w.U8(static_cast<uint8_t>(type));
    return w;
}

inline void WritePlayer(WireWriter& w, const RoomPlayer& p) {
    w.I32(p.actor);
    w.Str(p.userId);
    w.Str(p.nickname);
    w.Map(p.properties);
}

inline RoomPlayer ReadPlayer(WireReader& r) {
    RoomPlayer p;
    p.actor = r.I32();
    p.userId = r.Str();
    p.nickname = r.Str();
    p.properties = r.Map();
    return p;
}

inline void WritePose(WireWriter& w, const RoomVector3& pos, const RoomQuaternion& rot) {
    for (float f : {pos.x, pos.y, pos.z, rot.x, rot.y, rot.z, rot.w}) w.F32(f);
}

inline void ReadPose(WireReader& r, RoomVector3& pos, RoomQuaternion& rot) {
    pos = {r.F32(), r.F32(), r.F32()};
    rot.x = r.F32();
    rot.y = r.F32();
    rot.z = r.F32();
    rot.w = r.F32();
}

}  // namespace eng::room
