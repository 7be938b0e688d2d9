/*
 * Makes up whichever of the rank service's key files are missing. The pass phrase is handled first
 * and on its own; the two RSA files are made from one key in memory and replaced together, so they
 * stay a pair. Each failure ends the call with a reason, and files written before it stay for the
 * next call to find.
 */
#include "KeyMaker.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

std::string Base64(const std::vector<unsigned char>& bytes) {
    // The extra byte takes the NUL that EVP_EncodeBlock appends: 256 bytes need 4 * 86 + 1 = 345,
    // and the resize leaves 344.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::vector<unsigned char> BigEndian(const BIGNUM* bn) {
    std::vector<unsigned char> out(static_cast<size_t>(BN_num_bytes(bn)));
    BN_bn2bin(bn, out.data());
    return out;
}

// The mode is set while the file is still empty, before the secret goes in. fclose comes first in
// the return so that it runs even after a short write, and its own flush failure counts too.
bool WriteOwnerOnly(const std::filesystem::path& file, const std::string& text) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    ::chmod(file.c_str(), 0600);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool MakeKeys(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    // With ec this does not throw; a directory that cannot be made shows up as a failed write
    // below.
    fs::create_directories(dir, ec);
    const fs::path pem = fs::path(dir) / "private_key.pem", xml = fs::path(dir) / "public_key.xml",
                   pass = fs::path(dir) / "pass_phrase.txt";
    if (!fs::exists(pass)) {
        const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::string phrase;
        unsigned char random[20];
        if (RAND_bytes(random, sizeof random) != 1) return fail("no randomness");
        // The remainder stays within 0 to 35, clear of the array's closing NUL: 255 % 36 = 3 gives
        // 'd'.
        for (unsigned char r : random) phrase += alphabet[r % 36];
        if (!WriteOwnerOnly(pass, phrase + "\n")) return fail("cannot write " + pass.string());
    }
    // If either file is missing, both are written anew, since a new public half would not match an
    // old private key.
    if (fs::exists(pem) && fs::exists(xml)) return true;

    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    // Three primes make the service's decryption about twice as fast; the public half is an ordinary key.
    bool ok = ctx && EVP_PKEY_keygen_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_keygen_bits(ctx, 2048) > 0 &&
              EVP_PKEY_CTX_set_rsa_keygen_primes(ctx, 3) > 0 && EVP_PKEY_keygen(ctx, &key) > 0;
    EVP_PKEY_CTX_free(ctx);
    if (!ok) return fail("key generation failed");
    BIGNUM* n = nullptr;
    BIGNUM* e = nullptr;
    ok = EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &n) > 0 &&
         EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_E, &e) > 0;
    std::string xmlText;
    if (ok)
        xmlText = "<RSAKeyValue><Modulus>" + Base64(BigEndian(n)) + "</Modulus><Exponent>" + Base64(BigEndian(e)) +
                  "</Exponent></RSAKeyValue>\n";
    // The getters allocated these; BN_free accepts null, so a failed getter needs no separate
    // path.
    BN_free(n);
    BN_free(e);
    std::string pemText;
    if (ok) {
        BIO* bio = BIO_new(BIO_s_mem());
        ok = bio && PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) > 0;
        if (ok) {
            char* data = nullptr;
            long len = BIO_get_mem_data(bio, &data);
            // Copied because data points into the BIO's own buffer, which BIO_free releases.
            pemText.assign(data, static_cast<size_t>(len));
        }
        BIO_free(bio);
    }
    EVP_PKEY_free(key);
    if (!ok) return fail("key export failed");
    if (!WriteOwnerOnly(pem, pemText)) return fail("cannot write " + pem.string());
    std::ofstream(xml) << xmlText;
    return true;
}
