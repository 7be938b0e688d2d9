/*
 * Turns one click into a PNG file: the current canvas is drawn at screen size, made opaque and
 * written to the pictures folder under a name taken from the clock. A step that fails logs an
 * error and ends the click.
 */
#include "services/ScreenShot.h"

#include <algorithm>
#include <system_error>

#include "engine/assets/ImageCodec.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/CloneFields.h"
#include "services/PicturesFolder.h"

namespace {
// 1601-01-01 to 1970-01-01 in 100-nanosecond steps.
constexpr std::int64_t kFileTimeOfUnixEpoch = 116444736000000000LL;
std::int64_t gLastFileTime = 0;
}  // namespace

void ScreenShot::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

std::int64_t ScreenShot::ToFileTime(eng::Clock::TimePoint utc) {
    // The factor 10 turns a count of microseconds into 100-nanosecond steps.
    return kFileTimeOfUnixEpoch + utc.time_since_epoch().count() * 10;
}

std::string ScreenShot::NextFileName() {
    // Keeps names different within one run, even for two clicks in the same tick or a clock set
    // back: after 500, a clock reading of 480 gives 501.
    gLastFileTime = std::max(ToFileTime(eng::Clock::UtcNow()), gLastFileTime + 1);
    return "ARScreenShot" + std::to_string(gLastFileTime) + ".png";
}

void ScreenShot::OnScreenShotClick() {
    const std::string name = NextFileName();
    eng::CanvasSystem* canvas = eng::CanvasSystem::Current();
    if (!canvas) {
        eng::Log::Error("screenshot: nothing is drawn, no picture taken");
        return;
    }
    std::shared_ptr<eng::Texture> picture = canvas->DrawToTexture(eng::Screen::Width(), eng::Screen::Height());
    if (!picture) {
        eng::Log::Error("screenshot: the screen could not be drawn");
        return;
    }
    // An RGB picture: nothing of it is see-through.
    std::vector<std::uint8_t>& px = picture->Pixels();
    // Bytes 3, 7, 11 and so on hold the alpha of the four-byte pixels, and must be set before the
    // file is written.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;

    const std::filesystem::path folder = PicturesFolder::Resolve();
    if (folder.empty()) {
        eng::Log::Error("screenshot: no folder to save " + name + " in");
        return;
    }
    const std::filesystem::path path = folder / name;
    if (!eng::ImageCodec::WritePng(*picture, path)) {
        eng::Log::Error("screenshot: cannot write " + path.string());
        return;
    }
    // Set only after a successful write, so a failed click leaves the previous path in place.
    lastSaved_ = path;
    // The desktop has no gallery to index the file in.
    eng::Log::Info("media scanner: scanFile " + path.string() + " " + kScanMessage);
}
