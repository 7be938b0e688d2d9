#pragma once
#include <optional>
#include <string>
#include <string_view>

// The install-referrer plug-in's answer; only `referrer` (a URL-encoded query string) is used.
struct ZelmorInstallData {
    std::string referrer;
    std::string clickTime;
    std::string referrinstallTimeer;
    std::string instantLaunch;

    // None when the text is not a JSON object; members that are not texts are left empty.
    static std::optional<ZelmorInstallData> FromJson(std::string_view text);
};
