#pragma once
#include <optional>
#include <string>

#include "engine/platform/services/InstallReferrerService.h"

namespace eng {

// Stand-in (and test double) for the install-referrer plug-in: answers with the configured JSON text, or
// fails when there is none (the desktop has no store).
class LocalInstallReferrer final : public InstallReferrerService {
public:
    explicit LocalInstallReferrer(std::optional<std::string> json = std::nullopt) : json(std::move(json)) {}
    Answer GetInstallReferrer() override {
        ++reads;
        if (json) return {json, {}};
        return {std::nullopt, "no install referrer on this platform (local stand-in)"};
    }

    std::optional<std::string> json;
    int reads = 0;
};

}  // namespace eng
