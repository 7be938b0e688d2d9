/*
 * Picks the data folder on first use, remembers it under a mutex, and returns the asset folders
 * from build-time macros.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AssetFolders.h"

namespace eng {
namespace {
std::mutex gPathsMutex;
std::string gDataDir;
}  // namespace

std::string Paths::DataDir() {
    std::lock_guard lock(gPathsMutex);
    // Empty means not chosen yet, so SetDataDir("") makes the next call read the environment
    // again.
    if (gDataDir.empty()) {
        // The XDG base directory rule, as SDL_GetPrefPath applies it.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A relative XDG_DATA_HOME is ignored, as the XDG rule demands.
        if (xdg && xdg[0] == '/') {
            gDataDir = std::string(xdg) + "/plumora";
        } else if (home && *home) {
            gDataDir = std::string(home) + "/.local/share/plumora";
        } else {
            gDataDir = ".plumora";
            Log::Warning("Paths: no home folder, keeping data in " + gDataDir);
        }
    }
    // Runs on every call, so a folder given to SetDataDir is created too. A failure is logged and
    // the path is still returned.
    std::error_code ec;
    std::filesystem::create_directories(gDataDir, ec);
    if (ec) Log::Error("Paths: cannot create " + gDataDir + ": " + ec.message());
    return gDataDir;
}

void Paths::SetDataDir(std::string dir) {
    std::lock_guard lock(gPathsMutex);
    gDataDir = std::move(dir);
}

std::string Paths::GeneratedAssetsDir() { return PLUMORA_BUILD_ASSETS; }
std::string Paths::SourceAssetsDir() { return PLUMORA_SOURCE_ASSETS; }

}  // namespace eng
