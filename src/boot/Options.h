#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "duel/RoomServiceOptions.h"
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
    // The screen's pixels (--size WxH); 0: 1080x1920 off-screen, the window's own first size otherwise.
    int width = 0;
    int height = 0;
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
    bool untilInteractive = false;  // the run ends once the start-up is done (nothing saved on the way out)
    ServicesOptions services;
    RankServiceOptions rankService;
    RoomServiceOptions roomService;

    // The options of argv; the exit code instead when the program ends here: 0 after --help, 2 (with the
    // reason on stderr) for a mistake on the command line, an unreadable script or a screenshot that
    // cannot be written.
    static std::optional<Options> Parse(int argc, char** argv, int& exitCode);
    // "WxH" as two whole numbers of pixels within what a window may be; nothing for anything else.
    static std::optional<std::pair<int, int>> ParseSize(std::string_view text);
};
