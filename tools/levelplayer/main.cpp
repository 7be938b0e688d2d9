// levelplayer: plays levels of the real game as a player would and reports each one. For every level it
// prepares a save (the checkpoint at that level, gold to buy extra moves with), starts the game's
// executable headless with that save and a fixed seed, and drives it through its lockstep channel from the
// home screen into the level until it is won or lost. Levels run in parallel processes. One line a level;
// exit code 1 when any level is not won.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameSession.h"
#include "LevelPlayer.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// The levels of "1-100", "4", "4,35,7-9".
std::vector<int> ParseLevels(const std::string& text) {
    // A part without a dash is a range of one; "4,35,7-9" gives 4, 35, 7, 8, 9 in that order,
    // repeats kept. A reversed range such as "9-7" adds nothing. std::stoi throws on an empty or
    // non-numeric part, which main turns into exit code 2.
    std::vector<int> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t comma = text.find(',', pos);
        if (comma == std::string::npos) comma = text.size();
        const std::string part = text.substr(pos, comma - pos);
        const std::size_t dash = part.find('-');
        // With no dash, `dash` is npos and substr takes the whole part. A leading minus, as in
        // "-5", leaves an empty first number, so stoi throws.
        const int from = std::stoi(part.substr(0, dash));
        const int to = dash == std::string::npos ? from : std::stoi(part.substr(dash + 1));
        for (int n = from; n <= to; ++n) out.push_back(n);
        // After the last part `comma` equals the text's size, so this steps past the end and stops
        // the loop.
        pos = comma + 1;
    }
    return out;
}

// A player's save at checkpoint `level` with `gold`: named (so home opens), past the building guide.
bool WriteSave(const fs::path& dataDir, int level, int gold) {
    auto store = eng::PrefStore::Open(dataDir / "prefs.db");
    if (!store) return false;
    store->SetString("UserName", "LevelPlayer");
    store->SetInt("PassCP", level);
    // The player data is one string value that itself holds JSON, hence the escaped quotes; `gold`
    // goes in as a bare number.
    store->SetString("playerSave_PlayerData",
                     "{\"gold\":" + std::to_string(gold) + ",\"isNeedGuideBuild\":false,\"stamina\":5}");
    store->Save();
    return true;
}

}  // namespace

// Exit codes: 0 when every level was won, 1 when at least one was not, 2 when the level list
// cannot be read or no temporary folder can be made.
int main(int argc, char** argv) {
    CLI::App app{"Plays levels of the game through its own start-up and reports each"};
    std::string game, levelsText = "1-100", work;
    unsigned seed = 1;
    int jobs = 4, gold = 20000;
    LevelPlayer::Settings settings;
    app.add_option("--game", game, "the game's executable")->required();
    app.add_option("--levels", levelsText, "levels to play: 1-100, 4, 4,35,7-9")->capture_default_str();
    app.add_option("--jobs", jobs, "games running at once")->capture_default_str();
    app.add_option("--seed", seed, "the games' seed")->capture_default_str();
    app.add_option("--gold", gold, "gold in the save, for extra moves")->capture_default_str();
    app.add_option("--continues", settings.maxContinues, "extra moves or revives bought per level at most")
        ->capture_default_str();
    app.add_option("--work", work, "folder for the saves, pipes and game logs (default: a temporary one)");
    app.add_option("--screenshots", settings.screenshotDir, "folder for a picture of each level and its result");
    bool requireEarly = false;
    app.add_flag("--require-early", requireEarly,
                 "a reward level counts as won only when it passed before its steps ran out");
    app.add_flag("--trace", settings.trace, "print every decision");
    CLI11_PARSE(app, argc, argv);

    std::vector<int> levels;
    try {
        levels = ParseLevels(levelsText);
    } catch (const std::exception&) {
        std::fprintf(stderr, "levelplayer: cannot read the levels \"%s\"\n", levelsText.c_str());
        return 2;
    }
    if (work.empty()) {
        // mkdtemp writes the generated name back into its argument, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/levelplayer.XXXXXX";
        if (!mkdtemp(pattern)) return 2;
        work = pattern;
    }
    if (!settings.screenshotDir.empty()) fs::create_directories(settings.screenshotDir);
    game = fs::absolute(game).string();

    // Sized before the threads start and never resized, so each worker can hold a reference into
    // it without a lock.
    std::vector<LevelResult> results(levels.size());
    std::atomic<std::size_t> next{0};
    std::mutex printing;
    auto worker = [&] {
        while (true) {
            // The atomic increment hands each index to exactly one worker. Every worker ends when
            // it draws an index past the list, so a slow level holds up only its own thread.
            const std::size_t i = next++;
            if (i >= levels.size()) return;
            const int level = levels[i];
            const fs::path folder = fs::path(work) / ("level" + std::to_string(level));
            // A --work folder may still hold the save of an earlier run; clearing it makes the
            // level start from the save written below.
            fs::remove_all(folder);
            fs::create_directories(folder / "data");
            LevelResult& r = results[i];
            r.level = level;
            std::string error;
            GameSession session;
            if (!WriteSave(folder / "data", level, gold)) {
                r.why = "cannot write the save";
            } else if (!session.Start(game, {"--seed", std::to_string(seed), "--data-dir", (folder / "data").string()},
                                      folder.string(), error)) {
                r.why = error;
            } else {
                // This replaces the whole result, including the level set above. The checks that
                // follow may then turn a win into a loss, so they must come after it.
                r = LevelPlayer(settings).Play(session, level);
                session.Quit();
                // A level that was passed still counts as lost if the target bar failed to show a
                // changed count; only the first such fault is reported.
                if (r.won && !r.barFaults.empty()) {
                    r.won = false;
                    r.why = "the target bar lagged: " + r.barFaults.front();
                }
                if (r.won && requireEarly && r.reward && r.stepsLeft <= 0) {
                    r.won = false;
                    r.why = "passed only when its steps ran out";
                }
                // The fallback reason is filled in before the log path is appended, otherwise
                // `why` would no longer be empty and the reason would be missing.
                if (!r.won && r.why.empty()) r.why = "not won";
                if (!r.won) r.why += " (log: " + session.LogPath() + ")";
            }
            // Held to the end of the iteration, so lines of parallel games do not mix. They appear
            // in the order the levels finish, not in list order.
            std::lock_guard lock(printing);
            std::printf(
                "level %3d: %s  %6.1f s  %3d drops  %2d steps left  %d continues  %2d items  %2d target counts%s%s\n",
                level, r.won ? "won " : "LOST", r.seconds, r.drops, r.stepsLeft, r.continues, r.items, r.targetSteps,
                r.won ? "" : "  ", r.why.c_str());
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> threads;
    // At least one worker runs even when --jobs is zero or negative.
    for (int t = 0; t < std::max(1, jobs); ++t) threads.emplace_back(worker);
    // The results are read without a lock below, which is sound only once every worker has been
    // joined.
    for (std::thread& t : threads) t.join();

    const auto lost = std::count_if(results.begin(), results.end(), [](const LevelResult& r) { return !r.won; });
    std::printf("levelplayer: %zu of %zu levels won\n", results.size() - static_cast<std::size_t>(lost),
                results.size());
    return lost > 0 ? 1 : 0;
}
