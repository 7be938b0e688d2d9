#include "TokenCheck.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <vector>

struct TokenCheck::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

TokenCheck::~TokenCheck() = default;

std::unique_ptr<TokenCheck> TokenCheck::FromPemFile(const std::string& file, std::string passPhrase,
                                                    std::string* error) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        if (error) *error = "cannot open the key file " + file;
        return nullptr;
    }
    EVP_PKEY* pkey = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    if (!pkey || EVP_PKEY_get_base_id(pkey) != EVP_PKEY_RSA) {
        EVP_PKEY_free(pkey);
        if (error) *error = "the key file " + file + " holds no RSA private key";
        return nullptr;
    }
    std::unique_ptr<TokenCheck> check(new TokenCheck());
    check->key_ = std::make_unique<Key>();
    check->key_->pkey = pkey;
    check->passPhrase_ = std::move(passPhrase);
    return check;
}

std::optional<std::string> DecodeBase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=') return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

namespace {
bool AllDigits(const std::string& s) {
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
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->pkey, nullptr);
    std::vector<unsigned char> plain;
    std::size_t len = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(cipher->data());
    bool ok = ctx && EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) > 0 &&
              EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha1()) > 0 && EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha1()) > 0 &&
              EVP_PKEY_decrypt(ctx, nullptr, &len, in, cipher->size()) > 0;
    if (ok) {
        plain.resize(len);
        ok = EVP_PKEY_decrypt(ctx, plain.data(), &len, in, cipher->size()) > 0;
    }
    EVP_PKEY_CTX_free(ctx);
    if (!ok) return fail("token does not decrypt");
    std::string text(reinterpret_cast<const char*>(plain.data()), len);

    // key=..,time=..,requestkey=..,vv=..[,x=..]: fields in this order, values without commas.
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        auto eq = part.find('=');
        if (eq == std::string::npos) return fail("token field without '='");
        fields.emplace_back(part.substr(0, eq), part.substr(eq + 1));
        start = end + 1;
    }
    if (fields.size() < 4 || fields.size() > 5 || fields[0].first != "key" || fields[1].first != "time" ||
        fields[2].first != "requestkey" || fields[3].first != "vv")
        return fail("token fields out of shape");
    const std::string& key = fields[0].second;
    if (key.size() != passPhrase_.size() || CRYPTO_memcmp(key.data(), passPhrase_.data(), key.size()) != 0)
        return fail("wrong pass phrase");
    if (!AllDigits(fields[1].second) || fields[1].second.size() > 18) return fail("token time is not a number");
    Token t;
    t.time = std::stoll(fields[1].second);
    t.requestKey = fields[2].second;
    t.version = fields[3].second;
    if (fields.size() == 5) {
        if (fields[4].first.size() != 1) return fail("unknown token tail");
        t.tailName = fields[4].first[0];
        t.tailValue = fields[4].second;
    }
    return t;
}
