/*
 * Supplies the public key for request tokens and encrypts them with it. OnInit takes the key text
 * from the override if one is set, else from the built-in resource, and the encrypting call reads
 * what it stored. A failure comes back as none with a reason, not as an exception raised here.
 */
#include "ranking/ZelmorRSAHelper.h"

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "engine/assets/TextAsset.h"

namespace {
std::optional<std::string>& KeyOverride() {
    static std::optional<std::string> xml;
    return xml;
}
}  // namespace

void ZelmorRSAHelper::SetKeyOverride(std::optional<std::string> xml) {
    // Stored before the live helper is updated, because OnInit reads it: with none stored, OnInit
    // goes on to load the resource again.
    KeyOverride() = xml;
    if (ZelmorRSAHelper* alive = InstanceNotAutoCreate()) {
        if (xml)
            alive->publickey_str_2_requestai = std::move(xml);
        else
            alive->OnInit();
    }
}

void ZelmorRSAHelper::OnInit() {
    if (KeyOverride()) {
        publickey_str_2_requestai = KeyOverride();
        return;
    }
    std::string key = kKeyResource;
    // "RSAKey/public_key.xml" becomes "RSAKey/public_key".
    key = key.substr(0, key.rfind('.'));  // resources are addressed without their extension
    // Cleared first, so that a failed load does not leave an earlier key in use.
    publickey_str_2_requestai.reset();
    if (auto text = ResourceManager::BuiltInResources().Load<eng::TextAsset>(key))
        publickey_str_2_requestai = std::string(text->Text());
    std::string why;
    if (!publickey_str_2_requestai)
        ZelmorDebug::LogError(std::string("ranking: no public key resource \"") + kKeyResource + "\"");
    else if (!eng::RsaPublicKey::FromXml(*publickey_str_2_requestai, &why))
        ZelmorDebug::LogError("ranking: the public key is unusable: " + why);
}

std::optional<std::string> ZelmorRSAHelper::Zelmor_RSA_Encode2Upload(const std::string& content, std::string* error) {
    if (!publickey_str_2_requestai) {
        if (error) *error = std::string("no public key resource \"") + kKeyResource + "\"";
        return std::nullopt;
    }
    return EncryptString(content, *publickey_str_2_requestai, error);
}

std::optional<std::string> ZelmorRSAHelper::EncryptString(const std::string& originalString,
                                                          const std::string& publicKey, std::string* error) {
    // A fresh key object per token; importing also re-checks the key's size.
    auto key = eng::RsaPublicKey::FromXml(publicKey, error);
    if (!key) return std::nullopt;
    // OAEP with SHA-1 takes 42 bytes of the block, so a 2048-bit key, for example, would carry at
    // most 214 bytes of text. Longer token fields count against that limit.
    return key->EncryptOaepSha1Base64(originalString, error);
}
