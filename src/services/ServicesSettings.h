#pragma once
#include <optional>
#include <string>

// Configuration values of the outside services and of the app itself. The keys are secrets of the real
// services: they come from configuration, are never logged, and the defaults here only suit the local
// stand-ins. Main thread only.
struct ServicesSettings {
    std::string appVersion = "1.0.0";
    std::string adSdkKey = "local-ad-sdk-key";
    std::string rewardedAdUnitId = "0000000000000000";
    std::string attributionApiKey = "LOCALATTRIBUTIONKEY0000000000000";

    // Sharing, mail and the store page.
    std::string supportEmail = "support@plumora.example";
    std::string storeAppId = "com.plumora.merge";
    // The settings window's pages, and the store page (the prefix followed by storeAppId).
    std::string privacyUrl = "https://plumora.example/privacy";
    std::string termsUrl = "https://plumora.example/terms";
    std::string storePagePrefix = "https://play.google.com/store/apps/details?id=";
    // The invitation link is https://<clickLinkHost>/v0/click/<clickLinkToken>; the token is 22 letters and digits.
    std::string clickLinkHost = "plumora.example";
    std::string clickLinkToken = "PlumoraLocalLink000000";
    // How the desktop share sheet answers: "dialog" | "success" | "cancel" | "unknown" | "never".
    std::string shareAnswer = "dialog";
    // Where screenshots go; empty: the player's pictures folder, else <data dir>/screenshots.
    std::string picturesDir;
    // The country lookup asks <countryLookupHost>/json/: "https://host[:port]", or plain "http://" to a
    // loopback host (a local stand-in); empty: no lookup, the country stays as stored; none: the game's
    // built-in public service (GlobalDataManager::countryLookupHost).
    std::optional<std::string> countryLookupHost;

    static ServicesSettings& Current();
};
