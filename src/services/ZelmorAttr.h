#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The install-attribution record stored as JSON under "ZelmorAttr": whether the service's answer is in,
// and the six campaign values in their fixed order. A value the answer lacked is absent (JSON null).
struct ZelmorAttr {
    static constexpr const char* kPrefKey = "ZelmorAttr";
    static constexpr const char* kKeys[6] = {"ad_network",    "advertising_id", "campaign_id",
                                             "campaign_name", "site_id",        "creative_name"};

    bool isReady = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> AttrDict;

    // Not ready, six "" values.
    ZelmorAttr();

    std::optional<std::string>* Find(std::string_view key);

    // {"isReady":false,"AttrDict":{"ad_network":"",...}}
    std::string ToJson() const;
    // None when the text is not such a record; the six keys are always there afterwards (missing as null).
    static std::optional<ZelmorAttr> FromJson(std::string_view text);
};
