/*
 * Hashes a byte span with OpenSSL's one-shot EVP call and spells the digest as hex; the text
 * overload views its characters as bytes and takes the same path.
 */
#include "engine/core/Md5.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace eng {

std::string Md5Hex(std::span<const uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // On failure the caller gets an empty string.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        Log::Error("Md5Hex: the MD5 digest is not available from OpenSSL");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first: 0xA5 becomes "a5".
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

std::string Md5Hex(std::string_view bytes) {
    return Md5Hex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace eng
