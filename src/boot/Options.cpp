/*
 * Turns the command line into an Options value, or into an exit code when the program should end
 * at once. Parse lets CLI11 fill in the fields, then checks by hand what a single option cannot
 * express: sizes, languages, the script and combinations of options. Scripts are loaded and
 * picture paths tested here as well, so a mistake shows before a window opens or a long run
 * starts. Each failed check returns nothing and leaves the exit code at 2.
 */
#include "boot/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "services/ServicesCli.h"

namespace {

namespace fs = std::filesystem;

// Why a picture cannot be written to `path` (its folder missing, not writable, or the path a folder);
// empty when it can.
std::string PictureProblem(const std::string& path) {
    // With an error_code a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    const fs::path file(path);
    // The texts returned here complete the sentence "it ..." that CheckPictures prints. A path
    // such as "shots/" has no file name and is refused even when that folder does not exist.
    if (fs::is_directory(file, ec) || !file.has_filename()) return "is a folder";
    // A bare name such as "last.png" has no parent path and means the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(folder, ec)) return "has no folder " + folder.string();
    if (access(folder.c_str(), W_OK) != 0) return "is in a folder that cannot be written";
    return {};
}

// The pictures of the command line and the script must be writable before a run starts; prints and
// returns false when one is not.
bool CheckPictures(const std::string& screenshot, const std::optional<eng::InputScript>& script) {
    // The command line's picture comes first, then the script's in step order; only the first
    // problem is reported.
    std::vector<std::string> pictures;
    if (!screenshot.empty()) pictures.push_back(screenshot);
    if (script)
        for (const auto& step : script->Steps())
            if (step.kind == eng::InputScript::Step::Kind::Screenshot) pictures.push_back(step.text);
    for (const std::string& picture : pictures) {
        if (std::string problem = PictureProblem(picture); !problem.empty()) {
            std::fprintf(stderr, "plumora: cannot write the screenshot \"%s\": it %s\n", picture.c_str(),
                         problem.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::pair<int, int>> Options::ParseSize(std::string_view text) {
    // Splits at the first x: "1536x2048" gives 1536 and 2048, while "1x2x3" leaves "2x3" as the
    // height, which is no number.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        // from_chars needs no terminating zero, so it can read a slice of the text. It stops at
        // the first character that is no digit, which is why the end is compared below: "800px" is
        // refused. A number too large for int comes back as an error.
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc{} || end != part.data() + part.size()) return std::nullopt;
        return value;
    };
    const auto w = number(text.substr(0, x)), h = number(text.substr(x + 1));
    // The window's own minimum and a frame SDL can still allocate.
    if (!w || !h || *w < 135 || *h < 240 || *w > 8192 || *h > 8192) return std::nullopt;
    return std::pair{*w, *h};
}

std::optional<Options> Options::Parse(int argc, char** argv, int& exitCode) {
    // The parser keeps references to this object's fields and to the locals below and writes
    // through them in app.parse, so they must stay in place until then.
    Options o;
    CLI::App app{"Plumora: drop round pieces into the box; two touching pieces of one level merge into the next."};
    std::string languageName, scriptPath, sizeText;
    unsigned seed = 0;
    app.add_flag("--headless", o.headless,
                 "run without a window or sound, with fixed 1/60 s frames, as fast as possible");
    app.add_option("--frames", o.frames,
                   "stop after N frames (default: until the window closes; headless: until the script ends, else 1)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame to FILE.png");
    app.add_option("--size", sizeText, "the screen's size in pixels, e.g. 1536x2048 (the game keeps its 9:16 shape)");
    app.add_option("--data-dir", o.dataDir, "keep preferences and saves in DIR instead of ~/.local/share/plumora");
    app.add_option("--language", languageName,
                   "device language: an English name (French, ChineseTraditional), a table name (c_french, c_chs, "
                   "c_cht) or a locale (fr_FR)");
    // The seed goes into a plain number first; whether the option was given is asked of the parser
    // afterwards.
    auto* seedOpt = app.add_option("--seed", seed, "seed for everything random");
    app.add_option("--script", scriptPath,
                   "timed taps, drags and keys in canvas units, e.g. \"0.5 tap 540 960\" (format in README.md)");
    app.add_option("--control", o.control,
                   "read commands live from FILE (a pipe): frames to run and input steps (format in README.md)");
    app.add_option("--observe", o.observe, "write one line of game state to FILE after each run of frames");
    app.add_flag("--debug", o.debug, "start with the debug switch on: log output and the debug panel");
    app.add_flag("--demo", o.demo, "show the UI toolkit's demo screen instead of the game");
    app.add_flag("--until-interactive", o.untilInteractive,
                 "end the run with the first frame the player can play, saying so on stdout (start-up timing)");
    AddServicesOptions(app, o.services);
    o.rankService.AddTo(app);
    o.roomService.AddTo(app);
    // Set before parsing, so that every early return below reports a mistake without setting the
    // code itself. Only the end of the function changes it to 0.
    exitCode = 2;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help answers 0; every other mistake on the command line is exit code 2, as for bad values below.
        exitCode = app.exit(e) == 0 ? 0 : 2;
        return std::nullopt;
    }
    // The count tells "--seed 0" from no seed at all; the value alone could not.
    if (seedOpt->count() > 0) o.seed = seed;
    if (app.count("--data-dir") > 0 && o.dataDir.empty()) {
        std::fprintf(stderr, "plumora: --data-dir needs a folder (an empty value would use the real data folder)\n");
        return std::nullopt;
    }
    // Without a size both fields stay 0, which leaves the choice to the renderer's defaults.
    if (!sizeText.empty()) {
        const auto size = ParseSize(sizeText);
        if (!size) {
            std::fprintf(stderr, "plumora: --size wants WIDTHxHEIGHT between 135x240 and 8192x8192, not \"%s\"\n",
                         sizeText.c_str());
            return std::nullopt;
        }
        o.width = size->first, o.height = size->second;
    }
    if (!languageName.empty()) {
        // An unknown name ends the program instead of falling back to the device's language.
        o.language = eng::ParseLanguage(languageName);
        if (!o.language) {
            std::fprintf(stderr, "plumora: unknown language \"%s\"\n", languageName.c_str());
            return std::nullopt;
        }
    }
    if (!scriptPath.empty()) {
        std::string error;
        // The loader's own message is printed below, as it can tell what is wrong with the script.
        o.script = eng::InputScript::Load(scriptPath, &error);
        if (!o.script) {
            std::fprintf(stderr, "plumora: %s\n", error.c_str());
            return std::nullopt;
        }
    }
    // True when exactly one of the two is given. The check below can therefore look at the control
    // path alone.
    if (o.control.empty() != o.observe.empty()) {
        std::fprintf(stderr, "plumora: --control and --observe go together\n");
        return std::nullopt;
    }
    if (!o.control.empty() && !o.headless) {
        // Frames of a window follow the clock; only fixed headless frames replay.
        std::fprintf(stderr, "plumora: --control needs --headless\n");
        return std::nullopt;
    }
    // Has to follow the loading of the script, whose screenshot steps are tested too.
    if (!CheckPictures(o.screenshot, o.script)) return std::nullopt;
    exitCode = 0;
    return o;
}
