#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The request token as the service reads it: Base64, then RSA-OAEP (SHA-1) with the service's private key,
// then "key=...,time=...,requestkey=...,vv=...[,s|i|t=...]". Written apart from the game's own encryption
// code, so that a fault in one cannot pass both. Thread-safe once made: every thread that opens tokens
// reads its own copy of the key once and keeps a ready decryption context, so threads never share the
// key's blinding state (and its lock).
struct Token {
    int64_t time = 0;
    std::string requestKey;
    std::string version;
    char tailName = 0;  // 's', 'i', 't' or 0 for none
    std::string tailValue;
};

class TokenCheck {
public:
    // None when the PEM private key cannot be read.
    static std::unique_ptr<TokenCheck> FromPemFile(const std::string& file, std::string passPhrase, std::string* error);
    ~TokenCheck();

    // The token's fields when it decrypts and holds the right pass phrase and version; else none with the
    // reason (never the token or the pass phrase) in `error`.
    std::optional<Token> Open(const std::string& base64, std::string* error) const;

private:
    TokenCheck() = default;
    struct Key;
    // This thread's key and context, made on its first token.
    Key* ThreadKey() const;

    std::string pem_;
    std::string passPhrase_;
    uint64_t id_ = 0;  // tells this check's keys from another's in a thread's cache
};

// Base64 (standard alphabet, padded) to bytes; none for anything else.
std::optional<std::string> DecodeBase64(const std::string& text);
