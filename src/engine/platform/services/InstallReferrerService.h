#pragma once
#include <optional>
#include <string>

namespace eng {

// The store's install referrer, read through the platform's plug-in: a JSON object text that carries at
// least "referrer" (a URL-encoded query string), or a failure with its message. Main thread only.
class InstallReferrerService {
public:
    struct Answer {
        std::optional<std::string> json;  // none: the read failed
        std::string error;
    };
    virtual ~InstallReferrerService() = default;
    virtual Answer GetInstallReferrer() = 0;
};

}  // namespace eng
