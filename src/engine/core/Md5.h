#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// MD5 digest (RFC 1321) as 32 lower-case hex digits. For integrity checks of shipped data, not security.
std::string Md5Hex(std::span<const uint8_t> bytes);
std::string Md5Hex(std::string_view bytes);

}  // namespace eng
