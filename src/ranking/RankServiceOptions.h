#pragma once
#include <string>

#include <CLI/CLI.hpp>

// The ranking service's flags of the game's command line: --rank-host HOST[:PORT], --rank-http (plain HTTP,
// loopback only), --rank-pass-file FILE (the token's pass phrase), --rank-ca-file FILE.
struct RankServiceOptions {
    std::string host;
    bool plainHttp = false;
    std::string passFile;
    std::string caFile;

    void AddTo(CLI::App& app);
    // Configures ZelmorRankHelper; false (with a log line) when the pass file cannot be read.
    bool Apply() const;
};
