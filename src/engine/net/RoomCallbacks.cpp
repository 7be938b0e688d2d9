/*
 * Unregisters a dying receiver so its client stops referring to it.
 */
#include "engine/net/RoomCallbacks.h"

#include "engine/net/RoomClient.h"

namespace eng {

RoomCallbacks::~RoomCallbacks() {
    if (client_) client_->RemoveCallbackTarget(*this);
}

}  // namespace eng
