#pragma once
#include "engine/task/Routine.h"
#include "services/ServicesPlayerLink.h"

// How the remote values reach the player record, for the home window: its first-setup routine waits for the
// values to become active and raises GameResponse::OnGetServerParam once; its handler of that event calls
// OnGetServerParam here. Main thread only.
class ServerParamSync {
public:
    // Checks once per frame: ends when the analytics facade does not exist; raises the event once when the
    // remote values are active.
    static eng::Routine WaitForRemoteValues();
    // The duel switch and the seven values, read in table order.
    static ServerParams Read();
    // Read, store in the player record (one save) and log every stored value.
    static ServerParams OnGetServerParam();
};
