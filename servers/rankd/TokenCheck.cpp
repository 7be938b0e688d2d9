/*
 * Opens request tokens with an RSA private key and splits the plain text into its fields.
 * FromPemFile checks once that the key can be read and keeps its PEM text; Open then decodes the
 * Base64, takes the calling thread's key from ThreadKey, decrypts, and checks shape, pass phrase
 * and time digits in that order. The shared object is not changed after FromPemFile, and the
 * contexts that decryption works on live in a cache per thread. Whether the time is recent is left
 * to the caller.
 */
#include "TokenCheck.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <openssl/bio.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unordered_map>

struct TokenCheck::Key {
    EVP_PKEY* pkey = nullptr;
    EVP_PKEY_CTX* ctx = nullptr;  // set up for OAEP (SHA-1, MGF1 SHA-1) decryption once
    // OpenSSL's free functions accept null, so ThreadKey can drop a half-made Key when a setup
    // step fails.
    ~Key() {
        EVP_PKEY_CTX_free(ctx);
        EVP_PKEY_free(pkey);
    }
};

namespace {

// The caller owns the returned key and must free it. Null means unreadable text or a key of
// another type than RSA.
EVP_PKEY* ReadKey(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* pkey = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (pkey && EVP_PKEY_get_base_id(pkey) != EVP_PKEY_RSA) {
        EVP_PKEY_free(pkey);
        return nullptr;
    }
    return pkey;
}

// Caches go by this number and not by the object's address, which a later TokenCheck could be
// given again while a thread still holds the old one's key.
std::atomic<uint64_t> nextCheckId{1};

}  // namespace

TokenCheck::~TokenCheck() = default;

std::unique_ptr<TokenCheck> TokenCheck::FromPemFile(const std::string& file, std::string passPhrase,
                                                    std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the key file " + file;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parsed here only as a test, so that a bad key stops the start and not the first token; each
    // thread parses pem_ again for itself.
    EVP_PKEY* pkey = ReadKey(text.str());
    if (!pkey) {
        if (error) *error = "the key file " + file + " holds no RSA private key";
        return nullptr;
    }
    EVP_PKEY_free(pkey);
    std::unique_ptr<TokenCheck> check(new TokenCheck());
    check->pem_ = text.str();
    check->passPhrase_ = std::move(passPhrase);
    check->id_ = nextCheckId++;
    return check;
}

TokenCheck::Key* TokenCheck::ThreadKey() const {
    thread_local std::unordered_map<uint64_t, std::unique_ptr<Key>> keys;
    // A failed setup leaves this entry null, so the thread's next call tries again. Entries go
    // when their thread ends, not when the TokenCheck does.
    auto& key = keys[id_];
    if (!key) {
        auto made = std::make_unique<Key>();
        made->pkey = ReadKey(pem_);
        made->ctx = made->pkey ? EVP_PKEY_CTX_new(made->pkey, nullptr) : nullptr;
        if (!made->ctx || EVP_PKEY_decrypt_init(made->ctx) <= 0 ||
            EVP_PKEY_CTX_set_rsa_padding(made->ctx, RSA_PKCS1_OAEP_PADDING) <= 0 ||
            EVP_PKEY_CTX_set_rsa_oaep_md(made->ctx, EVP_sha1()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_mgf1_md(made->ctx, EVP_sha1()) <= 0)
            return nullptr;
        key = std::move(made);
    }
    return key.get();
}

std::optional<std::string> DecodeBase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    // Plain comparisons: the C library's character classes cost a call a character here.
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
              c == '='))
            return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives n = 3, and taking off 2 leaves
    // the single byte "A".
    std::size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

namespace {
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

std::optional<Token> TokenCheck::Open(const std::string& base64, std::string* error) const {
    auto fail = [error](const char* why) -> std::optional<Token> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto cipher = DecodeBase64(base64);
    if (!cipher) return fail("token is not Base64");
    Key* own = ThreadKey();
    if (!own) return fail("the service's key cannot be used");
    // A 2048-bit block holds at most 256 bytes; a longer token would not be one block.
    unsigned char plain[512];
    // Goes in as the room in `plain` and comes back as the length of the decrypted text.
    std::size_t len = sizeof plain;
    const auto* in = reinterpret_cast<const unsigned char*>(cipher->data());
    if (cipher->size() > sizeof plain || EVP_PKEY_decrypt(own->ctx, plain, &len, in, cipher->size()) <= 0) {
        // OpenSSL's error queue belongs to the thread; entries left here could be taken for the
        // failure of a later OpenSSL call on it.
        ERR_clear_error();
        return fail("token does not decrypt");
    }
    const std::string_view text(reinterpret_cast<const char*>(plain), len);

    // key=..,time=..,requestkey=..,vv=..[,x=..]: fields in this order, values without commas.
    std::pair<std::string_view, std::string_view> fields[5];
    std::size_t count = 0, start = 0;
    // With <=, a trailing comma still yields one last empty part, which fails for want of '='.
    // After the real last field, start is size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = text.substr(start, end - start);
        // Splits at the first '=', so a value may itself contain more of them.
        const auto eq = part.find('=');
        if (eq == std::string_view::npos) return fail("token field without '='");
        if (count == std::size(fields)) return fail("token fields out of shape");
        fields[count++] = {part.substr(0, eq), part.substr(eq + 1)};
        start = end + 1;
    }
    if (count < 4 || fields[0].first != "key" || fields[1].first != "time" || fields[2].first != "requestkey" ||
        fields[3].first != "vv")
        return fail("token fields out of shape");
    const std::string_view key = fields[0].second;
    // The sizes must match first, because CRYPTO_memcmp reads the same number of bytes from both;
    // its running time does not depend on where they differ.
    if (key.size() != passPhrase_.size() || CRYPTO_memcmp(key.data(), passPhrase_.data(), key.size()) != 0)
        return fail("wrong pass phrase");
    const std::string_view time = fields[1].second;
    // Eighteen digits always fit an int64_t, so the from_chars below needs no check of its result.
    if (!AllDigits(time) || time.size() > 18) return fail("token time is not a number");
    Token t;
    std::from_chars(time.data(), time.data() + time.size(), t.time);
    // The views point into `plain` on this stack frame; assigning them to the Token's strings
    // copies the text before it goes.
    t.requestKey = fields[2].second;
    t.version = fields[3].second;
    if (count == 5) {
        if (fields[4].first.size() != 1) return fail("unknown token tail");
        t.tailName = fields[4].first[0];
        t.tailValue = fields[4].second;
    }
    return t;
}
