/*
 * Turns the room client's states, disconnect causes and error codes into fixed text. Each function
 * returns a string literal, so the result is never null, needs no freeing and stays valid for the
 * whole run.
 */
#include "engine/net/RoomTypes.h"

namespace eng {

const char* RoomClientStateName(RoomClientState state) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a state added without a name.
    switch (state) {
        case RoomClientState::Disconnected:
            return "Disconnected";
        case RoomClientState::Connecting:
            return "Connecting";
        case RoomClientState::ConnectedToMaster:
            return "ConnectedToMaster";
        case RoomClientState::Joining:
            return "Joining";
        case RoomClientState::Joined:
            return "Joined";
        case RoomClientState::Leaving:
            return "Leaving";
        case RoomClientState::Disconnecting:
            return "Disconnecting";
    }
    return "Unknown";
}

const char* DisconnectCauseName(DisconnectCause cause) {
    switch (cause) {
        // None is an enumerator with the value 0, so a zero-initialized cause reads "None", not
        // "Unknown".
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::ConnectFailed:
            return "ConnectFailed";
        case DisconnectCause::ClientTimeout:
            return "ClientTimeout";
        case DisconnectCause::ServerTimeout:
            return "ServerTimeout";
        case DisconnectCause::ByServer:
            return "ByServer";
        case DisconnectCause::ByClient:
            return "ByClient";
        case DisconnectCause::VersionMismatch:
            return "VersionMismatch";
    }
    return "Unknown";
}

const char* RoomErrorCodeName(RoomErrorCode code) {
    // The codes start at 1, so a zero-initialized code matches no case and reads "Unknown".
    switch (code) {
        case RoomErrorCode::RoomNotFound:
            return "RoomNotFound";
        case RoomErrorCode::RoomFull:
            return "RoomFull";
        case RoomErrorCode::RoomClosed:
            return "RoomClosed";
        case RoomErrorCode::ServerFull:
            return "ServerFull";
        case RoomErrorCode::InvalidOperation:
            return "InvalidOperation";
        case RoomErrorCode::Timeout:
            return "Timeout";
    }
    // Also the answer for a number cast to the enum that matches no enumerator.
    return "Unknown";
}

}  // namespace eng
