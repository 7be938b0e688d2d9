/*
 * Turns the command line, the configuration file and one environment variable into the start-up
 * state of the services. Apply loads the file first, copies its settings section into the shared
 * ServicesSettings object, then lays the command-line values over both, so the later source wins.
 * Small validators guard the fields with a fixed form, and a refused value leaves the earlier one
 * in place. Installing the finished configuration is the last step.
 */
#include "services/ServicesOptions.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/JsonHelper.h"
#include "app/ZelmorDebug.h"
#include "engine/platform/Paths.h"
#include "engine/platform/services/LocalServicesConfig.h"
#include "player/GlobalDataManager.h"
#include "services/LocalShareSheet.h"
#include "services/ServicesSettings.h"

namespace {

// Callers name the key or flag at fault but not a refused setting's value, which keeps keys out of
// the log.
void Problem(std::vector<std::string>& problems, const std::string& text) {
    ZelmorDebug::LogWarning("services: " + text);
    problems.push_back(text);
}

// The default token fits: 16 letters and 6 zeros make 22. The loop takes unsigned char because
// isalnum is undefined for negative values.
bool IsLinkToken(const std::string& t) {
    if (t.size() != 22) return false;
    for (unsigned char c : t)
        if (!std::isalnum(c)) return false;
    return true;
}

// The colon is let through for a port, as in "localhost:8080". A slash is not, so a host followed
// by a path is refused, and so is an empty text.
bool IsHost(const std::string& h) {
    for (unsigned char c : h)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') return false;
    return !h.empty();
}

bool IsPackageId(const std::string& id) {
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '.' && c != '_') return false;
    return !id.empty();
}

bool IsMailAddress(const std::string& a) {
    // One '@', and nothing that would end the address inside a mailto link.
    if (a.find('@') == std::string::npos || a.find('@') != a.rfind('@')) return false;
    for (unsigned char c : a)
        if (c <= 0x20 || c == 0x7f || c == '?' || c == '&' || c == '#' || c == '/') return false;
    return true;
}

// Fills the check column for free-form settings; ReadSettings has already refused an empty text
// before it calls a check.
bool IsAnything(const std::string&) { return true; }

// "https://host[:port]" anywhere, "http://" only to this machine.
bool IsLookupHost(const std::string& url) {
    std::string host;
    bool plain = false;
    if (url.starts_with("https://")) {
        host = url.substr(8);
    } else if (url.starts_with("http://")) {
        host = url.substr(7);
        plain = true;
    } else {
        return false;
    }
    if (!IsHost(host)) return false;
    const std::string name = host.substr(0, host.find(':'));
    return !plain || name == "localhost" || name.starts_with("127.");
}

void ReadSettings(const nlohmann::ordered_json& raw, std::vector<std::string>& problems) {
    auto it = raw.find("settings");
    // A missing or null section is normal and leaves the defaults; another type, such as a list,
    // is reported.
    if (it == raw.end() || it->is_null()) return;
    if (!it->is_object()) {
        Problem(problems, "settings is not an object");
        return;
    }
    ServicesSettings& s = ServicesSettings::Current();
    struct Entry {
        const char* key;
        std::string* field;
        bool (*valid)(const std::string&);
        const char* what;
    };
    // Each row ties a JSON key to the field it fills, its check and the wording for the problem
    // text. A new plain text setting needs only a new row. The lambda captures nothing, so it
    // converts to the function pointer.
    const Entry entries[] = {
        {"appVersion", &s.appVersion, &IsAnything, "a non-empty text"},
        {"adSdkKey", &s.adSdkKey, &IsAnything, "a non-empty text"},
        {"rewardedAdUnitId", &s.rewardedAdUnitId, &IsAnything, "a non-empty text"},
        {"attributionApiKey", &s.attributionApiKey, &IsAnything, "a non-empty text"},
        {"supportEmail", &s.supportEmail, &IsMailAddress, "a mail address"},
        {"storeAppId", &s.storeAppId, &IsPackageId, "a package id of letters, digits, '.' and '_'"},
        {"clickLinkHost", &s.clickLinkHost, &IsHost, "a host name"},
        {"clickLinkToken", &s.clickLinkToken, &IsLinkToken, "22 letters and digits"},
        {"shareAnswer", &s.shareAnswer, [](const std::string& v) { return LocalShareSheet::ParseMode(v).has_value(); },
         "one of dialog, success, cancel, unknown, never"},
        {"picturesDir", &s.picturesDir, &IsAnything, "a non-empty text"},
    };
    // Entries are judged one by one, so a bad one does not stop the rest. An absent key is skipped
    // silently, but a key set to null or to an empty text is reported and its field keeps its
    // value.
    for (const Entry& e : entries) {
        auto v = it->find(e.key);
        if (v == it->end()) continue;
        if (v->is_string() && !v->get<std::string>().empty() && e.valid(v->get<std::string>()))
            *e.field = v->get<std::string>();
        else
            Problem(problems, std::string("settings.") + e.key + " must be " + e.what);
    }
    // An empty lookup host turns the lookup off.
    if (auto v = it->find("countryLookupHost"); v != it->end()) {
        // The empty text is tested first because IsLookupHost would refuse it.
        if (v->is_string() && (v->get<std::string>().empty() || IsLookupHost(v->get<std::string>())))
            s.countryLookupHost = v->get<std::string>();
        else
            Problem(problems,
                    "settings.countryLookupHost must be https://HOST[:PORT], http:// to a loopback host, "
                    "or empty");
    }
}

}  // namespace

// The order of steps matters: the file's settings must be read before the command-line values, or
// they would overwrite them.
std::vector<std::string> ServicesOptions::Apply() const {
    std::vector<std::string> problems;
    std::filesystem::path dir = dataDir.empty() ? std::filesystem::path(eng::Paths::DataDir()) : dataDir;
    std::filesystem::path file = configFile;
    if (file.empty() && std::filesystem::exists(dir / kConfigFileName)) file = dir / kConfigFileName;
    eng::LocalServicesConfig config =
        file.empty() ? eng::LocalServicesConfig{} : eng::LocalServicesConfig::Load(file, &problems);
    // Only a file named on the command line is reported as missing; an absent services.json in the
    // data folder is an ordinary start.
    if (!configFile.empty() && !std::filesystem::exists(configFile))
        Problem(problems, "no services configuration at " + configFile.string());
    ReadSettings(config.raw, problems);

    if (!remoteConfigFile.empty()) {
        std::ifstream in(remoteConfigFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::optional<nlohmann::ordered_json> values = JsonHelper::ToTree(text.str());
        // A file that could not be opened leaves the stream failed, so it ends here as well. Good
        // values replace the configuration's whole set rather than merging with it key by key.
        if (!in || !values || !values->is_object())
            Problem(problems, remoteConfigFile.string() + " is not a JSON object of remote values; not used");
        else
            config.remoteConfig.values = eng::LocalServicesConfig::RemoteValues(*values);
    }
    if (!deepLink.empty()) config.deepLink = deepLink;
    if (!shareAnswer.empty()) {
        if (LocalShareSheet::ParseMode(shareAnswer))
            ServicesSettings::Current().shareAnswer = shareAnswer;
        else
            Problem(problems, "--share-answer must be one of dialog, success, cancel, unknown, never");
    }
    if (!picturesDir.empty()) ServicesSettings::Current().picturesDir = picturesDir.string();
    // The optional separates two cases: without the flag the configured host stays, while the flag
    // with an empty text turns the lookup off.
    if (countryLookupHost) {
        if (countryLookupHost->empty() || IsLookupHost(*countryLookupHost))
            ServicesSettings::Current().countryLookupHost = *countryLookupHost;
        else
            Problem(problems, "--country-lookup-host must be https://HOST[:PORT], or http:// to a loopback host");
    }
    // When neither source gave a host, GlobalDataManager keeps its built-in one.
    if (ServicesSettings::Current().countryLookupHost)
        GlobalDataManager::countryLookupHost = *ServicesSettings::Current().countryLookupHost;
    if (const char* referrer = std::getenv("INSTALL_REFERRER_JSON"); referrer && *referrer)
        config.installReferrer = std::string(referrer);

    // Must stay after the overrides above, so that the deep link, remote values and referrer are
    // part of what is installed.
    config.Install(dir / kAnalyticsFileName);
    return problems;
}
