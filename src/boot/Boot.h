#pragma once

// The wiring between folders that may not include each other: the lower one raises an event or calls an
// interface, and this installs the higher one's side.
class Boot {
public:
    // Every hook a lower folder calls and a higher one answers (eng::Hook), and the events between them: the
    // player data reaches the services, the localization receives the packed table file's texts, the sound
    // manager reads the player's switches and music, a classic game left for home shows the home window, the
    // counters reach home. Harmless to call again.
    static void InstallLinks();
};
