#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// An RSA public key read from the XML key-value form (<RSAKeyValue><Modulus>B64</Modulus><Exponent>B64
// </Exponent></RSAKeyValue>), encrypting one block with OAEP (SHA-1, MGF1 SHA-1, empty label).
// Keys under kMinBits or with an even or tiny exponent are refused at load. Immutable once made; thread-safe.
class RsaPublicKey {
public:
    static constexpr int kMinBits = 2048;
    // OAEP with SHA-1 spends 2 * 20 + 2 bytes of every block on padding.
    static constexpr std::size_t kOaepSha1Overhead = 42;

    // None (with the reason in `error`) for text that is not such a key or a key that is too weak.
    static std::optional<RsaPublicKey> FromXml(std::string_view xml, std::string* error = nullptr);

    int Bits() const;
    // The longest plain text one block takes.
    std::size_t MaxPlainBytes() const;

    // Standard Base64 (padded, no line breaks) of the encrypted bytes of `plain`; none when it does not fit
    // one block or the encryption fails.
    std::optional<std::string> EncryptOaepSha1Base64(std::string_view plain, std::string* error = nullptr) const;

private:
    struct Impl;
    explicit RsaPublicKey(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<const Impl> impl_;
};

}  // namespace eng
