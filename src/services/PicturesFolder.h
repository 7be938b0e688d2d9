#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Where screenshots are saved. Never inside the game's asset folders. First match wins:
//   the configured folder (ServicesSettings::picturesDir; made when missing),
//   $XDG_PICTURES_DIR, then XDG_PICTURES_DIR of user-dirs.dirs ($XDG_CONFIG_HOME or ~/.config), then
//   ~/Pictures, each only when it exists and is not the home folder itself (XDG's "switched off"),
//   else <data dir>/screenshots (made when missing).
class PicturesFolder {
public:
    // What the lookup reads, so that it can be run against folders of one's own.
    struct Lookup {
        std::filesystem::path configured;
        std::string xdgPicturesDir;          // the environment variable
        std::filesystem::path userDirsFile;  // user-dirs.dirs
        std::filesystem::path home;
        std::filesystem::path dataDir;
        std::vector<std::filesystem::path> assetFolders;
    };

    static Lookup FromEnvironment();
    // Empty when no folder could be made.
    static std::filesystem::path Resolve(const Lookup& lookup);
    static std::filesystem::path Resolve() { return Resolve(FromEnvironment()); }

    // XDG_PICTURES_DIR of a user-dirs.dirs file ("$HOME/..." or an absolute path); empty when absent.
    static std::filesystem::path ReadUserDirs(const std::filesystem::path& file, const std::filesystem::path& home);
};
