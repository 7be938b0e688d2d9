#pragma once
#include <string>

#include <CLI/CLI.hpp>

// The duel's flags of the game's command line: --room-host HOST[:PORT] (default: the settings asset's),
// --room-bind ADDRESS (the local address the client sends from; default: any) and --duel-seconds N (the
// base seconds of every duel; default: the online clock asset's).
struct RoomServiceOptions {
    std::string host;
    std::string bind;
    int duelSeconds = 0;

    void AddTo(CLI::App& app);
    // Points the duel manager's room client at them and sets the duels' length; false (with a line on stderr) for a bad value.
    bool Apply() const;
};
