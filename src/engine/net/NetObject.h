#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/NetObjectObserver.h"
#include "engine/net/RoomTypes.h"

namespace eng {

class RoomClient;

// A network object of the current room: the owner's original or a copy. Made by RoomClient::Instantiate
// or by another client's; lives until destroyed by its owner, its owner leaving, or this client leaving.
class NetObject {
public:
    NetObject(RoomClient& client, int32_t id, int32_t owner, std::string templateName, RoomVector3 pos,
              RoomQuaternion rot);
    ~NetObject();
    NetObject(const NetObject&) = delete;
    NetObject& operator=(const NetObject&) = delete;

    int32_t Id() const { return id_; }
    int32_t Owner() const { return owner_; }
    bool IsMine() const;
    const std::string& TemplateName() const { return template_; }
    const RoomVector3& Position() const { return pos_; }
    const RoomQuaternion& Rotation() const { return rot_; }

    // Runs `method` on the copies the target names; false when it cannot be sent (not in a room, over a limit).
    bool Call(const std::string& method, CallTarget target, std::vector<RoomValue> args = {});

    void Bind(NetObjectObserver* observer);
    NetObjectObserver* Observer() const { return observer_; }

private:
    friend class RoomClient;
    friend class NetObjectObserver;

    RoomClient& client_;
    int32_t id_;
    int32_t owner_;
    std::string template_;
    RoomVector3 pos_;
    RoomQuaternion rot_;
    NetObjectObserver* observer_ = nullptr;
    uint32_t seqOut_ = 0;
    uint32_t seqIn_ = 0;
    bool anyIn_ = false;
    int64_t nextSerializeMs_ = 0;
};

}  // namespace eng
