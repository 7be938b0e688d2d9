#include "engine/platform/services/LocalServicesConfig.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/services/LocalAttributionSdk.h"
#include "engine/platform/services/LocalDeepLinks.h"
#include "engine/platform/services/LocalInstallReferrer.h"
#include "engine/platform/services/PlatformServices.h"

namespace eng {
namespace {

using json = nlohmann::ordered_json;

// Shared checks for single values. In each reader the out parameter holds the default on entry and
// is written only when the value is valid; a missing key is no problem. The problem list may be
// null, and then problems are only logged.
struct Reader {
    std::vector<std::string>* problems;

    void Problem(const std::string& text) const {
        Log::Warning("services config: " + text);
        if (problems) problems->push_back(text);
    }

    // A missing or null section quietly means defaults, while any other non-object is reported.
    // The result points into root, so root must outlive it.
    const json* Section(const json& root, const char* name) const {
        auto it = root.find(name);
        if (it == root.end() || it->is_null()) return nullptr;
        if (!it->is_object()) {
            Problem(std::string(name) + " is not an object");
            return nullptr;
        }
        return &*it;
    }

    // Accepts whole numbers from 0 to 3,600,000, one hour in milliseconds. 250 is taken; -1, 250.5
    // and 250.0 are reported and leave the default. The range is checked as long long before the
    // value is narrowed, so a huge number cannot wrap into a valid int.
    void Int(const json& section, const std::string& path, const char* key, int& out) const {
        auto it = section.find(key);
        if (it == section.end()) return;
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 3'600'000)
            out = it->get<int>();
        else
            Problem(path + "." + key + " must be a whole number of milliseconds");
    }

    // Both limits are included, and whole numbers are accepted as well as fractions.
    void Number(const json& section, const std::string& path, const char* key, double& out, double min,
                double max) const {
        auto it = section.find(key);
        if (it == section.end()) return;
        if (it->is_number() && it->get<double>() >= min && it->get<double>() <= max)
            out = it->get<double>();
        else
            Problem(path + "." + key + " must be a number from " + std::to_string(min) + " to " + std::to_string(max));
    }

    // Takes JSON true and false only; 0, 1 and the text "true" are reported.
    void Bool(const json& section, const std::string& path, const char* key, bool& out) const {
        auto it = section.find(key);
        if (it == section.end()) return;
        if (it->is_boolean())
            out = it->get<bool>();
        else
            Problem(path + "." + key + " must be true or false");
    }

    void Text(const json& section, const std::string& path, const char* key, std::string& out) const {
        auto it = section.find(key);
        if (it == section.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Problem(path + "." + key + " must be a text");
    }

    // Matches names exactly, including case: "Success" does not match "success". A value that is
    // not a text ends in the same message as an unknown name, and the message lists the allowed
    // names from the same table, so the two cannot drift apart.
    template <class E>
    void Choice(const json& section, const std::string& path, const char* key, E& out,
                std::initializer_list<std::pair<const char*, E>> names) const {
        auto it = section.find(key);
        if (it == section.end()) return;
        if (it->is_string())
            for (const auto& [name, value] : names)
                if (it->get<std::string>() == name) {
                    out = value;
                    return;
                }
        std::string list;
        for (const auto& [name, value] : names) list += std::string(list.empty() ? "" : ", ") + name;
        Problem(path + "." + key + " must be one of " + list);
    }
};

void ReadAds(const Reader& r, const json& s, LocalAdsOptions& o) {
    using F = LocalAdsOptions::Fill;
    r.Int(s, "ads", "initDelayMs", o.initDelayMs);
    r.Int(s, "ads", "loadDelayMs", o.loadDelayMs);
    const json* fill = nullptr;
    // "fillScript" is a second name for the same setting, with the same forms allowed. It is
    // looked at only when "fill" is absent; even an invalid "fill" hides it.
    if (auto it = s.find("fill"); it != s.end())
        fill = &*it;
    else if (auto it2 = s.find("fillScript"); it2 != s.end())
        fill = &*it2;
    if (fill) {
        if (fill->is_string() && *fill == "always")
            o.fill = F::Always;
        else if (fill->is_string() && *fill == "never")
            o.fill = F::Never;
        else if (fill->is_number() && fill->get<double>() >= 0 && fill->get<double>() <= 1) {
            // The numbers 0 and 1 are stored as rates too; only the texts select Always and Never.
            o.fill = F::Rate;
            o.fillRate = fill->get<double>();
        } else if (fill->is_array()) {
            // The list is gathered aside and stored only if each entry is valid: "ok", "fail",
            // "ok" becomes true, false, true, while one wrong entry leaves both the fill mode and
            // the script as they were. An empty list passes and selects Script with no entries.
            std::vector<bool> script;
            bool ok = true;
            for (const auto& e : *fill) {
                if (e == "ok")
                    script.push_back(true);
                else if (e == "fail")
                    script.push_back(false);
                else
                    ok = false;
            }
            if (ok) {
                o.fill = F::Script;
                o.fillScript = std::move(script);
            } else {
                r.Problem("ads.fill lists only \"ok\" and \"fail\"");
            }
        } else {
            r.Problem("ads.fill must be \"always\", \"never\", a list of \"ok\" / \"fail\" or a rate from 0 to 1");
        }
    }
    // Number writes to a double, so the value goes through a local one. If the check fails, the
    // old value is simply written back.
    double seconds = o.videoSeconds;
    r.Number(s, "ads", "videoSeconds", seconds, 0, 600);
    o.videoSeconds = static_cast<float>(seconds);
    r.Number(s, "ads", "revenue", o.revenue, 0, 1000);
    r.Text(s, "ads", "networkName", o.networkName);
    r.Text(s, "ads", "adFormat", o.adFormat);
    r.Bool(s, "ads", "failDisplay", o.failDisplay);
    r.Bool(s, "ads", "sendPause", o.sendPause);
    r.Choice(s, "ads", "viewer", o.viewer,
             {{"manual", LocalAdsOptions::Viewer::Manual},
              {"watch", LocalAdsOptions::Viewer::Watch},
              {"skip", LocalAdsOptions::Viewer::Skip}});
}

}  // namespace

// Flattens each value to text, in file order. A string is taken without quotes and other types as
// their JSON: 5 becomes 5, true becomes true, and a nested object becomes its compact source. Null
// entries are left out, and anything but an object gives an empty list.
std::vector<std::pair<std::string, std::string>> LocalServicesConfig::RemoteValues(
    const nlohmann::ordered_json& object) {
    std::vector<std::pair<std::string, std::string>> values;
    if (!object.is_object()) return values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it->is_string())
            values.emplace_back(it.key(), it->get<std::string>());
        else if (!it->is_null())
            values.emplace_back(it.key(), it->dump());
    }
    return values;
}

LocalServicesConfig LocalServicesConfig::Parse(const nlohmann::ordered_json& root, std::vector<std::string>* problems) {
    LocalServicesConfig c;
    Reader r{problems};
    if (!root.is_object()) {
        // A null root counts as an empty configuration and is not reported.
        if (!root.is_null()) r.Problem("the file is not a JSON object");
        return c;
    }
    // Keeps the whole document, including keys that the code below does not know and passes over
    // without a problem.
    c.raw = root;

    if (const json* s = r.Section(root, "analytics")) {
        using D = LocalAnalyticsOptions::Dependencies;
        r.Choice(*s, "analytics", "dependencies", c.analytics.dependencies,
                 {{"available", D::Available}, {"unavailable", D::Unavailable}, {"never", D::Never}});
        r.Int(*s, "analytics", "answerDelayMs", c.analytics.answerDelayMs);
    }
    if (const json* s = r.Section(root, "remoteConfig")) {
        using S = LocalRemoteConfigOptions::Scenario;
        r.Choice(*s, "remoteConfig", "scenario", c.remoteConfig.scenario,
                 {{"success", S::Success},
                  {"pending", S::Pending},
                  {"throttled", S::Throttled},
                  {"error", S::Error},
                  {"activateError", S::ActivateError},
                  {"never", S::Never}});
        r.Int(*s, "remoteConfig", "delayMs", c.remoteConfig.delayMs);
        if (auto it = s->find("values"); it != s->end()) {
            if (it->is_object())
                c.remoteConfig.values = RemoteValues(*it);
            else
                r.Problem("remoteConfig.values must be an object of keys and values");
        }
    }
    if (const json* s = r.Section(root, "ads")) ReadAds(r, *s, c.ads);
    if (const json* s = r.Section(root, "attribution")) {
        // Three cases differ here. Without the key the default stays, an empty map that is still
        // delivered as an answer; null clears it, so the service never answers; an object replaces
        // it, even when empty.
        if (auto it = s->find("answer"); it != s->end()) {
            if (it->is_null()) {
                c.attribution.answer.reset();
            } else if (it->is_object()) {
                // A wrong entry is reported and left out, while the other texts are still used.
                std::map<std::string, std::string> answer;
                for (auto e = it->begin(); e != it->end(); ++e)
                    if (e->is_string())
                        answer[e.key()] = e->get<std::string>();
                    else
                        r.Problem("attribution.answer." + e.key() + " must be a text");
                c.attribution.answer = std::move(answer);
            } else {
                r.Problem("attribution.answer must be an object of texts or null");
            }
        }
        r.Int(*s, "attribution", "delayMs", c.attribution.delayMs);
    }
    // An object is turned back into JSON text, and "fail" clears the value so that the service
    // answers with its error. That test has to come before the general one for strings, which
    // stores the text as it is, without parsing it. Null keeps the default.
    if (auto it = root.find("installReferrer"); it != root.end()) {
        if (it->is_object())
            c.installReferrer = it->dump();
        else if (it->is_string() && *it == "fail")
            c.installReferrer.reset();
        else if (it->is_string())
            c.installReferrer = it->get<std::string>();
        else if (!it->is_null())
            r.Problem("installReferrer must be \"fail\", an object or its JSON text");
    }
    if (auto it = root.find("deepLink"); it != root.end()) {
        if (it->is_string())
            c.deepLink = it->get<std::string>();
        else if (!it->is_null())
            r.Problem("deepLink must be a text");
    }
    return c;
}

// A missing file is a normal case: it is logged as information, not added to the problems, and
// gives the defaults. A file that exists but does not parse, an empty one included, is reported
// and gives the defaults as well.
LocalServicesConfig LocalServicesConfig::Load(const std::filesystem::path& file, std::vector<std::string>* problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Info("services config: no file at " + file.string() + "; stand-ins use their defaults");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so bad input comes back as a discarded value, which
    // has to be tested before root is used.
    json root = json::parse(text.str(), nullptr, false);
    if (root.is_discarded()) {
        std::string problem = file.string() + " is not valid JSON; stand-ins use their defaults";
        Log::Error("services config: " + problem);
        if (problems) problems->push_back(problem);
        return {};
    }
    return Parse(root, problems);
}

// The services are built from copies, so this configuration stays unchanged and can be installed
// again, which creates fresh services without the earlier ones' state.
void LocalServicesConfig::Install(const std::filesystem::path& analyticsFile) const {
    // The log path comes from the caller and not from the JSON, so it is set on a copy of the
    // analytics options.
    LocalAnalyticsOptions a = analytics;
    a.file = analyticsFile;
    PlatformServices::SetAnalytics(std::make_unique<LocalAnalytics>(a));
    PlatformServices::SetRemoteConfig(std::make_unique<LocalRemoteConfig>(remoteConfig));
    PlatformServices::SetAds(std::make_unique<LocalAds>(ads));
    PlatformServices::SetAttribution(std::make_unique<LocalAttribution>(attribution));
    PlatformServices::SetAttributionSdk(std::make_unique<LocalAttributionSdk>());
    PlatformServices::SetInstallReferrer(std::make_unique<LocalInstallReferrer>(installReferrer));
    PlatformServices::SetDeepLinks(std::make_unique<LocalDeepLinks>(deepLink));
}

}  // namespace eng
