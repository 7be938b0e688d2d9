#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

// FNV-1a over the bytes of a text: a hash that is the same in every run and on every machine (state name
// hashes, pool ids), not one for tables under attack.
struct Fnv1a {
    static constexpr std::uint32_t Hash32(std::string_view text) {
        std::uint32_t h = 2166136261u;
        for (char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return h;
    }
};

}  // namespace eng
