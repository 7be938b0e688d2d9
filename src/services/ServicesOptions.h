#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the command line says about the outside services (see ServicesCli.h for the flags). Apply reads the
// stand-in configuration and installs the local stand-ins; call it once at start-up, after the data folder
// is known and before any service manager is created.
struct ServicesOptions {
    // analytics.jsonl is written here, and services.json is looked for here; empty: eng::Paths::DataDir()
    // (the executable's --data-dir, else the player's data folder).
    std::filesystem::path dataDir;
    // --services-config FILE: the stand-in configuration; empty: <dataDir>/services.json when it exists.
    std::filesystem::path configFile;
    // --remote-config FILE: a JSON object of remote values, over the configuration's remoteConfig.values.
    std::filesystem::path remoteConfigFile;
    // --deeplink URL: the link the app is launched with.
    std::string deepLink;
    // --share-answer MODE: how the desktop share sheet answers (see LocalShareSheet); over the configuration.
    std::string shareAnswer;
    // --pictures-dir DIR: where screenshots go; over the configuration.
    std::filesystem::path picturesDir;
    // --country-lookup-host URL: where the country lookup asks (see ServicesSettings); over the configuration.
    std::optional<std::string> countryLookupHost;

    static constexpr const char* kConfigFileName = "services.json";
    static constexpr const char* kAnalyticsFileName = "analytics.jsonl";

    // Reads the configuration (its "settings" section fills ServicesSettings: appVersion, adSdkKey,
    // rewardedAdUnitId, attributionApiKey, supportEmail, storeAppId, clickLinkHost, clickLinkToken,
    // shareAnswer, picturesDir, countryLookupHost), lays the command-line values and the INSTALL_REFERRER_JSON
    // environment variable over it, installs the stand-ins and hands the country lookup its host. Returns the problems
    // found, each also logged; a problem never stops the start-up (the stand-in keeps its default).
    std::vector<std::string> Apply() const;
};
