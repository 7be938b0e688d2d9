#pragma once
#include <optional>
#include <string>

#include "engine/platform/InputScript.h"
#include "engine/platform/Language.h"
#include "ranking/RankServiceOptions.h"
#include "services/ServicesOptions.h"

// The game's command line, parsed and checked: what `plumora --help` lists. Nothing here changes the
// process; GameWiring::PrepareProcess applies it.
struct Options {
    bool headless = false;
    int frames = 0;  // 0: until the window closes (headless: until the script ends, else 1)
    std::string screenshot;
    std::string dataDir;  // empty: the player's own data folder
    std::optional<eng::Language> language;
    std::optional<unsigned> seed;
    std::optional<eng::InputScript> script;
    // The lockstep channel of a driving program (boot/LiveControl.h): commands read from `control`,
    // observations written to `observe`; headless only, both or neither.
    std::string control;
    std::string observe;
    bool debug = false;
    bool demo = false;
    ServicesOptions services;
    RankServiceOptions rankService;

    // The options of argv; the exit code instead when the program ends here: 0 after --help, 2 (with the
    // reason on stderr) for a mistake on the command line, an unreadable script or a screenshot that
    // cannot be written.
    static std::optional<Options> Parse(int argc, char** argv, int& exitCode);
};
