#pragma once
#include <string>

// The store's install referrer and the mark of installs that came from a "zaze" campaign. No step of the
// game calls CheckFromZAZE; the debug panel can. Main thread only.
class ZemInstallRefHelper {
public:
    static constexpr const char* kReferrerKey = "zelmor_referrer";
    static constexpr const char* kZazeKey = "zelmor_referrer_zaze";

    // The plug-in's JSON answer, or "{}" when the read fails.
    static std::string GetInstallReferrer();
    // At most once per install: stores the referrer, and marks the install when its campaign contains "zaze".
    static void CheckFromZAZE();
    static bool IsAdsFromZAZE();
};
