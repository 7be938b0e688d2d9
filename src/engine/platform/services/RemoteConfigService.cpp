/*
 * Gives the text form of a typed default; doubles go through the JSON writer, so 4.5 becomes "4.5"
 * where std::to_string would give "4.500000".
 */
#include "engine/platform/services/RemoteConfigService.h"

#include <nlohmann/json.hpp>

namespace eng {

std::string RemoteConfigService::DefaultText(const RemoteDefault& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&value)) return nlohmann::json(*d).dump();
    return std::get<std::string>(value);
}

}  // namespace eng
