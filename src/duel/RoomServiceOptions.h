#pragma once
#include <string>

#include <CLI/CLI.hpp>

// The room service's flags of the game's command line: --room-host HOST[:PORT] (default: the settings
// asset's) and --room-bind ADDRESS (the local address the client sends from; default: any).
struct RoomServiceOptions {
    std::string host;
    std::string bind;

    void AddTo(CLI::App& app);
    // Points the duel manager's room client at them; false (with a line on stderr) for a bad value.
    bool Apply() const;
};
