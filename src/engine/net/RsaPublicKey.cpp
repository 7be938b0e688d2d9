/*
 * Loads an RSA public key from XML text and encrypts short texts with it through OpenSSL,
 * returning Base64. FromXml checks the two numbers before OpenSSL builds a key from them, then
 * stores the key in an Impl that copies of the object share. Encryption sets up its own context on
 * each call and leaves the Impl unchanged. Failures return nullopt, with the reason written only
 * if the caller passed an error string.
 */
#include "engine/net/RsaPublicKey.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <vector>

#include "engine/core/Base64.h"

namespace eng {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The Base64 text between <tag> and </tag>; none when the element is missing.
std::optional<std::vector<uint8_t>> Element(std::string_view xml, std::string_view tag) {
    // A plain text search for the bare tag: an element with attributes is not found, and the first
    // match wins.
    std::string open = "<" + std::string(tag) + ">";
    std::string close = "</" + std::string(tag) + ">";
    auto start = xml.find(open);
    if (start == xml.npos) return std::nullopt;
    start += open.size();
    auto end = xml.find(close, start);
    if (end == xml.npos) return std::nullopt;
    return Base64Decode(xml.substr(start, end - start));
}

// Lets unique_ptr release the number on each early return.
struct BnFree {
    void operator()(BIGNUM* b) const { BN_free(b); }
};
using Bn = std::unique_ptr<BIGNUM, BnFree>;

}  // namespace

// Owns the key and frees it, so an Impl is held through shared_ptr and not copied; a copy would
// free the same key twice.
struct RsaPublicKey::Impl {
    EVP_PKEY* key = nullptr;
    int bits = 0;
    ~Impl() { EVP_PKEY_free(key); }
};

std::optional<RsaPublicKey> RsaPublicKey::FromXml(std::string_view xml, std::string* error) {
    if (xml.find("<RSAKeyValue>") == xml.npos) {
        SetError(error, "no RSAKeyValue element");
        return std::nullopt;
    }
    auto modulus = Element(xml, "Modulus");
    auto exponent = Element(xml, "Exponent");
    if (!modulus || !exponent || modulus->empty() || exponent->empty()) {
        SetError(error, "Modulus or Exponent missing or not Base64");
        return std::nullopt;
    }
    // BN_bin2bn reads big-endian bytes, the order the XML form uses.
    Bn n(BN_bin2bn(modulus->data(), static_cast<int>(modulus->size()), nullptr));
    Bn e(BN_bin2bn(exponent->data(), static_cast<int>(exponent->size()), nullptr));
    if (!n || !e) {
        SetError(error, "out of memory");
        return std::nullopt;
    }
    // Counts from the highest set bit, not from the byte length: 256 bytes starting with 0x7F make
    // 2047 bits and are refused.
    const int bits = BN_num_bits(n.get());
    if (bits < kMinBits) {
        SetError(error, "key of " + std::to_string(bits) + " bits; at least " + std::to_string(kMinBits) + " needed");
        return std::nullopt;
    }
    // The two-bit minimum rules out 1, so 3 is the smallest exponent accepted; the common 65537
    // has 17 bits.
    if (!BN_is_odd(e.get()) || BN_num_bits(e.get()) < 2 || BN_num_bits(e.get()) > 64) {
        SetError(error, "unusable public exponent");
        return std::nullopt;
    }
    OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    // The builder only refers to n and e until OSSL_PARAM_BLD_to_param copies them, so both must
    // stay alive up to that call.
    if (bld && OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, n.get()) &&
        OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, e.get()))
        params = OSSL_PARAM_BLD_to_param(bld);
    // The free functions here accept null, so cleanup runs the same way whichever step failed.
    OSSL_PARAM_BLD_free(bld);
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    bool ok = params && ctx && EVP_PKEY_fromdata_init(ctx) > 0 &&
              EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params) > 0;
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    if (!ok) {
        EVP_PKEY_free(key);
        SetError(error, "the key could not be imported");
        return std::nullopt;
    }
    auto impl = std::make_shared<Impl>();
    // From here the Impl frees the key.
    impl->key = key;
    impl->bits = bits;
    return RsaPublicKey(std::move(impl));
}

int RsaPublicKey::Bits() const { return impl_->bits; }

std::size_t RsaPublicKey::MaxPlainBytes() const {
    // Rounds the bits up to whole bytes: 2048 bits give 256 - 42 = 214. The minimum key size keeps
    // the subtraction from wrapping.
    return static_cast<std::size_t>((impl_->bits + 7) / 8) - kOaepSha1Overhead;
}

std::optional<std::string> RsaPublicKey::EncryptOaepSha1Base64(std::string_view plain, std::string* error) const {
    if (plain.size() > MaxPlainBytes()) {
        SetError(error, "text of " + std::to_string(plain.size()) + " bytes does not fit one block of " +
                            std::to_string(MaxPlainBytes()));
        return std::nullopt;
    }
    // OAEP mixes in fresh random bytes, so encrypting the same text twice gives different results.
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, impl_->key, nullptr);
    std::vector<unsigned char> out;
    size_t outLen = 0;
    bool ok = ctx && EVP_PKEY_encrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) > 0 &&
              EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha1()) > 0 && EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha1()) > 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plain.data());
    // With a null output this call only reports the buffer size needed; the second call encrypts.
    if (ok) ok = EVP_PKEY_encrypt(ctx, nullptr, &outLen, in, plain.size()) > 0;
    if (ok) {
        out.resize(outLen);
        ok = EVP_PKEY_encrypt(ctx, out.data(), &outLen, in, plain.size()) > 0;
    }
    EVP_PKEY_CTX_free(ctx);
    if (!ok) {
        SetError(error, "RSA encryption failed");
        return std::nullopt;
    }
    // The second call sets outLen to the bytes actually written, which may be fewer than the size
    // first reported.
    out.resize(outLen);
    return Base64Encode(std::span<const uint8_t>(out.data(), out.size()));
}

}  // namespace eng
