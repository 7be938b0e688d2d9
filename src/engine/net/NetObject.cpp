/*
 * Pairs a network object with at most one observer through a pointer on each side. Whichever is
 * destroyed first clears the other's pointer, so neither is left dangling.
 */
#include "engine/net/NetObject.h"

#include "engine/net/RoomClient.h"

namespace eng {

NetObjectObserver::~NetObjectObserver() {
    if (bound_) bound_->observer_ = nullptr;
}

NetObject::NetObject(RoomClient& client, int32_t id, int32_t owner, std::string templateName, RoomVector3 pos,
                     RoomQuaternion rot)
    : client_(client), id_(id), owner_(owner), template_(std::move(templateName)), pos_(pos), rot_(rot) {}

NetObject::~NetObject() { Bind(nullptr); }

bool NetObject::IsMine() const {
    const RoomInfo* room = client_.CurrentRoom();
    // Outside a room nothing is owned, so the answer is false.
    return room && room->selfActor == owner_;
}

bool NetObject::Call(const std::string& method, CallTarget target, std::vector<RoomValue> args) {
    return client_.SendCall(*this, method, target, std::move(args));
}

// Cuts both old pairings before making the new one. Moving an observer from A to B clears A's
// pointer and that of B's former observer; null only detaches.
void NetObject::Bind(NetObjectObserver* observer) {
    if (observer_ == observer) return;
    if (observer_) observer_->bound_ = nullptr;
    if (observer && observer->bound_) observer->bound_->observer_ = nullptr;
    observer_ = observer;
    if (observer_) observer_->bound_ = this;
}

}  // namespace eng
