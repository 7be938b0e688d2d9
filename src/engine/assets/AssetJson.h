#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace eng::assetjson {

// Refuses a file: the kind of asset, its resource path and what is wrong.
[[noreturn]] inline void Refuse(std::string_view kind, std::string_view source, const std::string& what) {
    throw std::runtime_error(std::string(kind) + " \"" + std::string(source) + "\": " + what);
}

// The file's top-level JSON object.
inline nlohmann::json ParseObject(std::string_view text, std::string_view kind, std::string_view source) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) Refuse(kind, source, "not JSON");
    if (!j.is_object()) Refuse(kind, source, "not a JSON object");
    return j;
}

// A list of minCount..maxCount numbers into out; false for anything else.
inline bool ReadNumbers(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// [r, g, b] or [r, g, b, a], each 0..1.
inline bool ReadColor(const nlohmann::json& j, Color& out) {
    float c[4] = {1, 1, 1, 1};
    if (!ReadNumbers(j, c, 3, 4)) return false;
    for (float v : c)
        if (!(v >= 0 && v <= 1)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace eng::assetjson
