#pragma once
#include <CLI/CLI.hpp>

#include "services/ServicesOptions.h"

// Adds the services' flags to the executable's command line: --services-config FILE, --remote-config FILE,
// --deeplink URL, --share-answer MODE, --pictures-dir DIR, --country-lookup-host URL. The data folder comes from the
// executable's own
// --data-dir.
inline void AddServicesOptions(CLI::App& app, ServicesOptions& options) {
    app.add_option("--services-config", options.configFile, "stand-in configuration of the outside services (JSON)");
    app.add_option("--remote-config", options.remoteConfigFile, "remote configuration values (a JSON object)");
    app.add_option("--deeplink", options.deepLink, "deep link the game is launched with");
    app.add_option("--share-answer", options.shareAnswer,
                   "desktop share sheet answers: dialog, success, cancel, unknown or never");
    app.add_option("--pictures-dir", options.picturesDir, "folder for screenshots (default: the pictures folder)");
    app.add_option("--country-lookup-host", options.countryLookupHost,
                   "where the country lookup asks, https://HOST[:PORT] or http:// to loopback; empty: no lookup");
}
