#pragma once

// The wiring between folders that may not include each other: the lower one raises an event or calls an
// interface, and this installs the higher one's side.
class Boot {
public:
    // The localization receives the packed table file's texts, the sound manager reads the player's
    // switches and music, a classic game left for home shows the home window. Harmless to call again.
    static void InstallLinks();
};
