#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Where and how the room client connects ("connect with the stored settings"); the settings asset
// "Config/Online/RoomServiceSettings".
struct RoomServiceSettings {
    static constexpr const char* kName = "RoomServiceSettings";
    static constexpr const char* kAssetPath = "Config/Online/RoomServiceSettings";

    std::string host = "127.0.0.1";
    int port = 7350;
    // A whole number: only peers of one version meet, and the remote duel switch compares it.
    std::string appVersion = "1";
    std::string region = "local";
    int connectTimeoutMs = 10000;
    int disconnectTimeoutMs = 10000;
    // Outgoing flushes per second; only logged, every send goes out at once.
    int sendRate = 20;
    int serializationRate = 10;
    // A room operation with no answer within this time fails with Timeout.
    int operationTimeoutMs = 10000;
};

void from_json(const nlohmann::json& j, RoomServiceSettings& s);
void to_json(nlohmann::json& j, const RoomServiceSettings& s);

}  // namespace eng
