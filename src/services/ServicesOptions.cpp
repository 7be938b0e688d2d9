#include "services/ServicesOptions.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/ZelmorDebug.h"
#include "engine/platform/Paths.h"
#include "engine/platform/services/LocalServicesConfig.h"
#include "services/ServicesSettings.h"

namespace {

void Problem(std::vector<std::string>& problems, const std::string& text) {
    ZelmorDebug::LogWarning("services: " + text);
    problems.push_back(text);
}

void ReadSettings(const nlohmann::ordered_json& raw, std::vector<std::string>& problems) {
    auto it = raw.find("settings");
    if (it == raw.end() || it->is_null()) return;
    if (!it->is_object()) {
        Problem(problems, "settings is not an object");
        return;
    }
    ServicesSettings& s = ServicesSettings::Current();
    for (auto [key, field] : {std::pair{"appVersion", &s.appVersion}, std::pair{"adSdkKey", &s.adSdkKey},
                              std::pair{"rewardedAdUnitId", &s.rewardedAdUnitId},
                              std::pair{"attributionApiKey", &s.attributionApiKey}}) {
        auto v = it->find(key);
        if (v == it->end()) continue;
        if (v->is_string() && !v->get<std::string>().empty())
            *field = v->get<std::string>();
        else
            Problem(problems, std::string("settings.") + key + " must be a non-empty text");
    }
}

}  // namespace

std::vector<std::string> ServicesOptions::Apply() const {
    std::vector<std::string> problems;
    std::filesystem::path dir = dataDir.empty() ? std::filesystem::path(eng::Paths::DataDir()) : dataDir;
    std::filesystem::path file = configFile;
    if (file.empty() && std::filesystem::exists(dir / kConfigFileName)) file = dir / kConfigFileName;
    eng::LocalServicesConfig config = file.empty() ? eng::LocalServicesConfig{} : eng::LocalServicesConfig::Load(file, &problems);
    if (!configFile.empty() && !std::filesystem::exists(configFile))
        Problem(problems, "no services configuration at " + configFile.string());
    ReadSettings(config.raw, problems);

    if (!remoteConfigFile.empty()) {
        std::ifstream in(remoteConfigFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto values = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (!in || values.is_discarded() || !values.is_object())
            Problem(problems, remoteConfigFile.string() + " is not a JSON object of remote values; not used");
        else
            config.remoteConfig.values = eng::LocalServicesConfig::RemoteValues(values);
    }
    if (!deepLink.empty()) config.deepLink = deepLink;
    if (const char* referrer = std::getenv("INSTALL_REFERRER_JSON"); referrer && *referrer)
        config.installReferrer = std::string(referrer);

    config.Install(dir / kAnalyticsFileName);
    return problems;
}
