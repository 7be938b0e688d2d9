#pragma once
#include <string>

namespace eng {

// Where the game keeps things on disk.
class Paths {
public:
    // Preferences and saves: $XDG_DATA_HOME/plumora (~/.local/share/plumora) unless set (--data-dir).
    // Created on first use.
    static std::string DataDir();
    static void SetDataDir(std::string dir);
    // Art and sounds generated at build time (the build tree's assets/), and the authored assets/.
    static std::string GeneratedAssetsDir();
    static std::string SourceAssetsDir();
};

}  // namespace eng
