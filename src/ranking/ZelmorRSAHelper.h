#pragma once
#include <optional>
#include <string>

#include "app/SceneSingleton.h"
#include "engine/net/RsaPublicKey.h"

// Holds the ranking service's public key (the text resource "RSAKey/public_key.xml", read once on first
// use) and encrypts request tokens with it.
class ZelmorRSAHelper : public SceneSingleton<ZelmorRSAHelper> {
    ENG_COMPONENT(ZelmorRSAHelper)
public:
    static constexpr const char* kKeyResource = "RSAKey/public_key.xml";

    ZelmorRSAHelper() = default;
    ZelmorRSAHelper(const ZelmorRSAHelper& other) : SceneSingleton(other) {}

    // Base64 of `content` encrypted with the loaded key; none (with the reason in `error`) when there is no
    // usable key or the text does not fit one block.
    std::optional<std::string> Zelmor_RSA_Encode2Upload(const std::string& content, std::string* error = nullptr);

    // None until OnInit has run, or when the resource is missing.
    std::optional<std::string> publickey_str_2_requestai;

    // Tests: this key text instead of the resource, for every helper made from now on and the current one;
    // none goes back to the resource.
    static void SetKeyOverride(std::optional<std::string> xml);

protected:
    void OnInit() override;

private:
    static std::optional<std::string> EncryptString(const std::string& originalString, const std::string& publicKey,
                                                    std::string* error);
};
