/*
 * Converts the room service settings to and from JSON through the free functions that nlohmann's
 * library finds by argument-dependent lookup. Reading accepts missing keys and ignores the "$type"
 * tag that writing adds.
 */
#include "engine/net/RoomServiceSettings.h"

#include <nlohmann/json.hpp>

namespace eng {

void from_json(const nlohmann::json& j, RoomServiceSettings& s) {
    RoomServiceSettings d;
    s.host = j.value("host", d.host);
    s.port = j.value("port", d.port);
    s.appVersion = j.value("appVersion", d.appVersion);
    s.region = j.value("region", d.region);
    s.connectTimeoutMs = j.value("connectTimeoutMs", d.connectTimeoutMs);
    s.disconnectTimeoutMs = j.value("disconnectTimeoutMs", d.disconnectTimeoutMs);
    s.sendRate = j.value("sendRate", d.sendRate);
    s.serializationRate = j.value("serializationRate", d.serializationRate);
    s.operationTimeoutMs = j.value("operationTimeoutMs", d.operationTimeoutMs);
}

void to_json(nlohmann::json& j, const RoomServiceSettings& s) {
    j = nlohmann::json{{"$type", RoomServiceSettings::kName},
                       {"host", s.host},
                       {"port", s.port},
                       {"appVersion", s.appVersion},
                       {"region", s.region},
                       {"connectTimeoutMs", s.connectTimeoutMs},
                       {"disconnectTimeoutMs", s.disconnectTimeoutMs},
                       {"sendRate", s.sendRate},
                       {"serializationRate", s.serializationRate},
                       {"operationTimeoutMs", s.operationTimeoutMs}};
}

}  // namespace eng
