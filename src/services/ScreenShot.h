#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Button handler of a window template: saves a picture of the screen as "ARScreenShot<file time>.png" into
// the player's pictures folder (see PicturesFolder) and has it indexed. Reports nothing; failures are logged.
class ScreenShot : public eng::Component {
    ENG_COMPONENT(ScreenShot)
public:
    static constexpr const char* kScanMessage = "保存成功辣٩(๑>◡<๑)۶ ";

    // The camera's node. The engine draws every canvas through one list, so the picture is the whole
    // screen whichever node is set.
    eng::Handle<eng::Node> arCamera;

    ScreenShot() = default;
    ScreenShot(const ScreenShot& other) : Component(other) { eng::CopyFields(*this, other); }
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.arCamera);
    }

    void OnScreenShotClick();

    // The count of 100-nanosecond steps since 1601-01-01 00:00 UTC.
    static std::int64_t ToFileTime(eng::Clock::TimePoint utc);
    // "ARScreenShot<file time>.png" for now; each name of the run is later than the one before, so two
    // shots never share a name even when the clock has not moved.
    static std::string NextFileName();

    // Where the last shot was written (empty when none was).
    const std::filesystem::path& LastSaved() const { return lastSaved_; }

private:
    std::filesystem::path lastSaved_;
};
