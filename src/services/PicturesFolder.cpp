/*
 * Finds the folder for saved screenshots. FromEnvironment gathers the settings, environment
 * variables and engine paths into a Lookup, and Resolve works on that alone, apart from the file
 * system itself. Resolve tries the candidates in order through three small tests: usable keeps out
 * the asset folders, made creates a folder, and existing accepts only one that is already there.
 * ReadUserDirs supplies one of the candidates from the user's XDG file.
 */
#include "services/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "services/ServicesSettings.h"

namespace {

// Resolves links and ".." so that two spellings of a folder compare equal. The weak form accepts a
// path whose tail does not exist yet, which a folder still to be made needs; on an error only the
// text is normalised.
std::filesystem::path Canonical(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path c = std::filesystem::weakly_canonical(std::filesystem::absolute(p, ec), ec);
    return ec ? p.lexically_normal() : c;
}

// Compares whole path elements, not characters: "/game/assets2" is not inside "/game/assets". A
// folder counts as inside itself.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path p = Canonical(path), f = Canonical(folder);
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty() && std::next(fi) == f.end()) break;  // a trailing separator
        if (pi == p.end() || *pi != *fi) return false;
    }
    return true;
}

bool IsDirectory(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

PicturesFolder::Lookup PicturesFolder::FromEnvironment() {
    Lookup l;
    l.configured = ServicesSettings::Current().picturesDir;
    if (const char* v = std::getenv("XDG_PICTURES_DIR")) l.xdgPicturesDir = v;
    if (const char* h = std::getenv("HOME")) l.home = h;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
    if (config && config[0] == '/')
        l.userDirsFile = std::filesystem::path(config) / "user-dirs.dirs";
    else if (!l.home.empty())
        l.userDirsFile = l.home / ".config" / "user-dirs.dirs";
    l.dataDir = eng::Paths::DataDir();
    l.assetFolders = {eng::Paths::GeneratedAssetsDir(), eng::Paths::SourceAssetsDir()};
    return l;
}

std::filesystem::path PicturesFolder::ReadUserDirs(const std::filesystem::path& file,
                                                   const std::filesystem::path& home) {
    // A file that cannot be opened simply yields no lines, and so an empty result.
    std::ifstream in(file);
    std::string line;
    std::filesystem::path found;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        std::size_t start = line.find_first_not_of(" \t");
        // The key must come first after blanks, so lines commented out with "#" do not match. When
        // several lines are valid, the last one wins.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) continue;
            std::string rest = value.substr(5);
            // Only "$HOME" as a whole element is expanded. With home "/home/u", "$HOME/Pictures"
            // becomes "/home/u/Pictures", while "$HOMES/x" is skipped.
            if (!rest.empty() && rest.front() != '/') continue;
            found = home.string() + rest;
        } else if (!value.empty() && value.front() == '/') {
            found = value;
        }
    }
    return found;
}

std::filesystem::path PicturesFolder::Resolve(const Lookup& l) {
    auto usable = [&l](const std::filesystem::path& p) {
        if (p.empty()) return false;
        for (const auto& assets : l.assetFolders)
            if (!assets.empty() && IsInside(p, assets)) {
                eng::Log::Warning("screenshot: not saving into the asset folder " + p.string());
                return false;
            }
        return true;
    };
    // Creating a folder that already exists is no error, so this serves both cases.
    auto made = [](const std::filesystem::path& p) {
        std::error_code ec;
        std::filesystem::create_directories(p, ec);
        if (ec) eng::Log::Error("screenshot: cannot create " + p.string() + ": " + ec.message());
        return !ec && IsDirectory(p);
    };
    auto existing = [&](const std::filesystem::path& p) {
        return usable(p) && p.is_absolute() && IsDirectory(p) && (l.home.empty() || Canonical(p) != Canonical(l.home));
    };

    // The configured folder skips the tests in existing: it may be relative, or the home folder
    // itself.
    if (usable(l.configured) && made(l.configured)) return l.configured;
    const std::filesystem::path candidates[] = {l.xdgPicturesDir, ReadUserDirs(l.userDirsFile, l.home),
                                                l.home.empty() ? std::filesystem::path() : l.home / "Pictures"};
    for (const auto& c : candidates)
        if (existing(c)) return c;
    if (!l.dataDir.empty()) {
        std::filesystem::path fallback = l.dataDir / "screenshots";
        if (usable(fallback) && made(fallback)) return fallback;
    }
    return {};
}
