#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Standard alphabet (RFC 4648 section 4) with '=' padding.
std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// None for text that is not Base64: a character outside the alphabet, a length that is not a multiple
// of four, or padding anywhere but the end. Spaces, tabs and line breaks are skipped.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace eng
