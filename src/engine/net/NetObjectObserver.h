#pragma once
#include <string>
#include <vector>

#include "engine/net/RoomTypes.h"
#include "engine/net/SerializeStream.h"

namespace eng {

class NetObject;

// What a network object drives: the component bound to it. It unbinds itself when destroyed, and works
// unbound too (a computer opponent's box has no network object).
class NetObjectObserver {
public:
    virtual ~NetObjectObserver();

    // Owner: write the state (writing nothing sends nothing). Copy: read one received update.
    virtual void OnSerialize(SerializeStream& /*stream*/, const RoomMessageInfo& /*info*/) {}
    // A remote call by method name; the arguments are as the peer sent them, to be type-checked.
    virtual void OnRemoteCall(const std::string& /*method*/, const std::vector<RoomValue>& /*args*/,
                              const RoomMessageInfo& /*info*/) {}

    NetObject* BoundObject() const { return bound_; }

private:
    friend class NetObject;
    NetObject* bound_ = nullptr;
};

}  // namespace eng
