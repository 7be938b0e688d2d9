#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class GameSession;

// How one level went.
struct LevelResult {
    int level = 0;
    bool won = false;
    double seconds = 0;  // game time from the level's start to its pass or loss
    int drops = 0;
    int continues = 0;    // extra steps, seconds or revives bought with gold
    int items = 0;        // level items fired by buffed pieces and combos
    int targetSteps = 0;  // how often a target's count moved, its icon showing the new count
    int stepsLeft = 0;    // steps not spent when the level passed (a step level)
    bool reward = false;
    std::vector<std::string> barFaults;  // target counts the bar did not show as they changed
    std::string why;                     // why it was not won
};

// Plays one level of a running game as a player would: taps the home screen's level button and the entry
// window's start, then aims every drop by what the observation shows of the box, buys extra steps or a
// revive with gold when the limit runs out, and reads the outcome. Deterministic: the same observations
// give the same taps.
class LevelPlayer {
public:
    struct Settings {
        int maxContinues = 4;
        double maxGameSeconds = 1500;
        std::string screenshotDir;  // pictures of the level and its result when set
        bool trace = false;         // one line per decision on stderr
    };

    explicit LevelPlayer(Settings settings) : settings_(std::move(settings)) {}
    LevelResult Play(GameSession& game, int level);

    // The canvas x to drop the waiting piece at, from a "level" observation.
    static double Aim(const nlohmann::json& level);

private:
    Settings settings_;
};
