#include "engine/core/Guid.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>

#include "engine/core/Random.h"

namespace eng {
namespace {

constexpr std::size_t kGuidLength = 36;

void FillGuid(char (&out)[kGuidLength]) {
    thread_local std::random_device device;
    const bool replayable = Random::EverySourceSeeded();
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t word = replayable ? Random::NextUInt() : device();
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t at = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out[at++] = '-';
        out[at++] = kHex[bytes[i] >> 4];
        out[at++] = kHex[bytes[i] & 0x0F];
    }
}

}  // namespace

std::string NewGuid() {
    char text[kGuidLength];
    FillGuid(text);
    return std::string(text, kGuidLength);
}

std::size_t NewGuidHash() {
    char text[kGuidLength];
    FillGuid(text);
    // The same hash as of the string: std::hash of a view and of a string agree on the same characters.
    return std::hash<std::string_view>{}(std::string_view(text, kGuidLength));
}

}  // namespace eng
