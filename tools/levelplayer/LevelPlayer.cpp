/*
 * Plays one level through a GameSession by looking at the game every few frames and answering with
 * taps. Play is the loop: each observation first updates the result and checks the target counters
 * on screen, then leads to at most one kind of action, chosen by which window is open. When the
 * dropper is ready it asks Aim for a position, which depends only on the level's JSON and keeps
 * nothing between calls. Times are the game's own seconds, taken from the observation, so a slow
 * machine does not change the decisions.
 */
#include "LevelPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "GameSession.h"

namespace {

using nlohmann::json;

constexpr int kStepFrames = 6;            // 0.1 s of game time between two looks
constexpr double kTapGuardSeconds = 0.6;  // a window takes taps again after its guard
// Both ends of the range are included, so the gaps number one less: from 200 to 880 the points lie
// 17 apart.
constexpr int kCandidates = 41;           // drop points tried across the dropper's range
constexpr int kRewardKind = 5;            // the gold coin's prop kind
constexpr int kGoldPackKind = 6;
constexpr int kContinueGold = 1000;

struct Circle {
    double x, y, r;
    int level;
    bool frozen, merging, buffed;
};

// x and y are the centre and w and h the full size; the contact tests halve them. y grows upwards.
struct Block {
    double x, y, w, h;
    bool wanted;
};

// A missing key or a value that is not a number gives the fallback instead of throwing.
double Num(const json& j, const char* key, double fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

bool Has(const json& list, const std::string& name) {
    if (!list.is_array()) return false;
    for (const json& v : list)
        if (v.is_string() && v.get<std::string>() == name) return true;
    return false;
}

// An empty window name matches a button in any window. The pointer leads into obs and is good only
// until obs is replaced by the next look.
const json* FindButton(const json& obs, const std::string& window, const std::string& name) {
    auto it = obs.find("buttons");
    if (it == obs.end()) return nullptr;
    for (const json& b : *it)
        if (b.value("name", "") == name && (window.empty() || b.value("window", "") == window)) return &b;
    return nullptr;
}

// Where a falling circle of radius r at x first touches a circle: the height of its centre then.
double ContactOnCircle(double x, double r, const Circle& c) {
    // At first touch the centres are r + c.r apart, so Pythagoras gives the height. With r 40, c.r
    // 50 and the centres 54 apart sideways, the drop rests 72 above c.y. The -1e9 for a miss lies
    // below any real landing, so it never wins the comparison in Aim.
    const double dx = std::fabs(x - c.x);
    const double reach = r + c.r;
    if (dx >= reach) return -1e9;
    return c.y + std::sqrt(reach * reach - dx * dx);
}

// dx is how far the centre lies beyond the block's side. Zero or less means it lands flat on top,
// r above it. Otherwise the corner touches the circle: with r 40 and dx 24 the centre stops 32
// above the top.
double ContactOnBlock(double x, double r, const Block& b) {
    const double dx = std::fabs(x - b.x) - b.w / 2;
    if (dx >= r) return -1e9;
    if (dx <= 0) return b.y + b.h / 2 + r;
    return b.y + b.h / 2 + std::sqrt(r * r - dx * dx);
}

// Whether a prop touches (or nearly touches) a circle: a merge there hits it.
bool Touches(const Block& b, double x, double y, double r, double margin) {
    // dx and dy run from the circle's centre to the nearest point of the rectangle, and are zero
    // along an axis where the centre lies within it.
    const double dx = std::max(0.0, std::fabs(x - b.x) - b.w / 2);
    const double dy = std::max(0.0, std::fabs(y - b.y) - b.h / 2);
    return dx * dx + dy * dy <= (r + margin) * (r + margin);
}

}  // namespace

// Tries evenly spaced drop points, finds what a piece falling straight down would touch first at
// each, and scores that landing. Rolling and pushing afterwards are not modelled. The level must
// hold a dropper, as at() throws without one; Play calls this only after the dropper has reported
// itself ready.
double LevelPlayer::Aim(const json& level) {
    const json& dropper = level.at("dropper");
    const json& box = level.value("box", json::object());
    const int L = dropper.value("level", 1);
    const bool waitingBuffed = dropper.contains("buff");
    const double r = Num(dropper, "r", 40);
    const double minX = Num(dropper, "minX", 200), maxX = Num(dropper, "maxX", 880);
    const double floor = Num(box, "floor", 200);
    const double dead = Num(box, "deadLine", 1400);
    const bool reward = level.value("mode", "") == "Reward";

    std::set<int> wantedProps, wantedLevels;
    for (const json& t : level.value("targets", json::array())) {
        // Finished targets no longer draw the aim. In a reward level the count left is no guide,
        // so they stay in.
        if (t.value("left", 0) <= 0 && !reward) continue;
        const std::string kind = t.value("kind", "");
        if (kind == "MapProp") wantedProps.insert(t.value("id", 0));
        if ((kind == "Plumora" || kind == "Plumora_Buff") && t.contains("pieceLevel"))
            wantedLevels.insert(t["pieceLevel"].get<int>());
    }
    std::vector<Circle> pieces;
    for (const json& p : level.value("pieces", json::array()))
        pieces.push_back({Num(p, "x"), Num(p, "y"), Num(p, "r"), p.value("level", 0), p.value("frozen", false),
                          p.value("merging", false), p.contains("buff")});
    std::vector<Block> props;
    for (const json& p : level.value("props", json::array())) {
        // Props in any other state are left out altogether, both as things to hit and as
        // obstacles.
        if (p.value("state", "") != "Idle") continue;
        const int kind = p.value("kind", -1);
        const bool wanted =
            wantedProps.count(p.value("id", 0)) > 0 || (reward && (kind == kRewardKind || kind == kGoldPackKind));
        // The minimum size of 10 keeps a prop reported with no extent hittable.
        props.push_back(
            {Num(p, "x"), Num(p, "y"), std::max(10.0, Num(p, "w", 100)), std::max(10.0, Num(p, "h", 100)), wanted});
    }

    double bestX = (minX + maxX) / 2, best = -1e18;
    for (int i = 0; i < kCandidates; ++i) {
        const double x = minX + (maxX - minX) * i / (kCandidates - 1);
        // Starts from rest on the floor; each higher contact then takes over. At most one of
        // hitPiece and hitProp is set at the end, and both stay null when the floor is reached. On
        // equal heights the earlier find stands.
        double landing = floor + r;
        const Circle* hitPiece = nullptr;
        const Block* hitProp = nullptr;
        for (const Circle& c : pieces) {
            const double y = ContactOnCircle(x, r, c);
            if (y > landing) landing = y, hitPiece = &c, hitProp = nullptr;
        }
        for (const Block& b : props) {
            const double y = ContactOnBlock(x, r, b);
            if (y > landing) landing = y, hitProp = &b, hitPiece = nullptr;
        }
        double score = 0;
        // The piece touched first must be free to merge and of the same level, or both it and the
        // waiting piece must be buffed, in which case levels do not matter.
        const bool merges = hitPiece && !hitPiece->frozen && !hitPiece->merging &&
                            (hitPiece->level == L || (waitingBuffed && hitPiece->buffed));
        if (merges) {
            const Circle& p = *hitPiece;
            // A level 3 merge is worth 130. One wanted prop beside the piece makes it 270, and a
            // target asking for level 4 pieces makes it 340. Props are measured from the piece
            // being hit, not from the dropped one.
            score += 100 + 10 * L;
            for (const Block& b : props)
                if (b.wanted && Touches(b, p.x, p.y, p.r, 12)) score += 140;
            if (wantedLevels.count(L + 1)) score += 70;
            if (wantedLevels.count(L) && waitingBuffed) score += 70;
            // A piece one level up within 30 of the merged one could merge with the result in
            // turn, so each such neighbour adds to the score.
            for (const Circle& q : pieces)
                if (&q != &p && q.level == L + 1 && std::hypot(q.x - p.x, q.y - p.y) < q.r + p.r + 30) score += 30;
        } else {
            if (hitPiece) {
                // Burying a small piece under a big one costs far more than the reverse: level 5
                // on level 2 loses 54, level 2 on level 5 only 12.
                const int d = L - hitPiece->level;
                score -= d > 0 ? 18.0 * d : 4.0 * -d;
                if (hitPiece->frozen) score -= 20;
            }
            // Without a merge, landing within 20 of a free piece of the same level still earns
            // something, as the two may meet later.
            for (const Circle& q : pieces)
                if (q.level == L && !q.frozen && std::hypot(q.x - x, q.y - landing) < q.r + r + 20) score += 25;
            for (const Block& b : props)
                if (b.wanted && Touches(b, x, landing, r, 20)) score += 18;
            if (hitProp && !hitProp->wanted) score -= 5;
        }
        const double top = landing + r;
        // h is 0 at the floor and 1 at the dead line, and the cost grows with its square. With the
        // floor at 200 and the line at 1400, a top at 800 gives h 0.5 and costs 15, while reaching
        // the line costs 60. The cap at 2 limits the cost to 240, and the divisor of at least 1
        // avoids dividing by zero.
        const double h = std::clamp((top - floor) / std::max(1.0, dead - floor), 0.0, 2.0);
        score -= 60 * h * h;
        // Coming within 20 of the dead line costs more than a plain merge brings in, so such a
        // spot wins only with large extras or when the others are as bad.
        if (top > dead - 20) score -= 600;
        // Big pieces keep to the sides, where they wall less of the box off.
        if (L >= 4) score -= 3.0 * (L - 3) * (1 - std::fabs(x - (minX + maxX) / 2) / ((maxX - minX) / 2));
        // The small margin lets the leftmost of equal points win, whatever the rounding.
        if (score > best + 1e-9) best = score, bestX = x;
    }
    return bestX;
}

// Returns when the result is on screen, the game stops answering or the game time is spent. In the
// last two cases why is set and the counts gathered so far are kept.
LevelResult LevelPlayer::Play(GameSession& game, int levelNumber) {
    LevelResult result;
    result.level = levelNumber;
    double lastUiTap = -100;
    double levelStart = -1;
    int lastDrops = -1;
    double tappedAt = -100;
    int resultShows = 0;
    bool resultShown = false;
    bool itemsOut = false;
    bool shotLevel = false;
    std::vector<int> lastLeft;
    std::vector<std::string> lastShown;
    json obs;
    json lastTargets = json::array();
    auto tap = [&](double x, double y) {
        char line[64];
        std::snprintf(line, sizeof line, "tap %.1f %.1f", x, y);
        game.Send(line);
    };
    auto trace = [&](const std::string& what) {
        if (settings_.trace) std::fprintf(stderr, "[%d %.2f] %s\n", levelNumber, Num(obs, "time"), what.c_str());
    };
    auto screenshot = [&](const std::string& name) {
        if (settings_.screenshotDir.empty()) return;
        game.Send("screenshot " + settings_.screenshotDir + "/level" + std::to_string(levelNumber) + "_" + name +
                  ".png");
    };

    while (true) {
        // Every pointer from FindButton leads into obs, so none may be kept past this line.
        obs = game.Run(kStepFrames);
        if (obs.is_null()) {
            result.why = "the game stopped answering";
            return result;
        }
        const double now = Num(obs, "time");
        if (now > settings_.maxGameSeconds) {
            result.why = "out of game time";
            return result;
        }
        const json windows = obs.value("windows", json::array());
        const std::string top = obs.value("top", "");
        const bool inLevel = obs.contains("level");
        const json level = inLevel ? obs["level"] : json::object();

        if (inLevel) {
            if (levelStart < 0) levelStart = now;
            const bool won = level.value("won", false);
            result.drops = level.value("drops", result.drops);
            const bool out = level.value("itemsOut", false);
            // Counts the moments when itemsOut turns true, not the looks during which it stays so.
            if (out && !itemsOut) ++result.items;
            itemsOut = out;
            const json& targets = level.value("targets", json::array());
            lastTargets = targets;
            // A list of a new length starts over. The value 1 << 30 marks a target not seen yet,
            // which keeps the first look from counting as progress.
            if (lastLeft.size() != targets.size()) {
                lastLeft.assign(targets.size(), 1 << 30);
                lastShown.assign(targets.size(), "");
            }
            result.reward = level.value("mode", "") == "Reward";
            for (std::size_t i = 0; i < targets.size(); ++i) {
                const json& t = targets[i];
                // A reward target counts up what was collected; the others count down what is left.
                const int count = result.reward && t.value("kind", "") == "MapProp" && t.value("collected", 0) > 0
                                      ? -t.value("collected", 0)
                                      : t.value("left", 0);
                const std::string shown = t.value("shown", "");
                if (lastLeft[i] == (1 << 30) && count > 0) {
                    // First sight: a count to go shows what is left, a reward count starts at 0.
                    const bool rewardCount = result.reward && t.value("kind", "") == "MapProp";
                    const std::string expected = rewardCount ? "0" : std::to_string(count);
                    if (shown != expected)
                        result.barFaults.push_back(t.value("kind", "") + " " + std::to_string(t.value("id", 0)) +
                                                   " starts at \"" + shown + "\", not " + expected);
                }
                // Collected rewards are held as negative numbers, so progress lowers the count for
                // both kinds. Going from 2 to 3 collected is -2 to -3 and the bar must show "3";
                // an ordinary target going from 1 to 0 must show an empty text. Several units
                // gained between two looks make one step.
                if (count < lastLeft[i] && lastLeft[i] != (1 << 30)) {
                    ++result.targetSteps;
                    const int expected = count < 0 ? -count : std::max(0, count);
                    if (shown != (expected > 0 ? std::to_string(expected) : std::string()))
                        result.barFaults.push_back(t.value("kind", "") + " " + std::to_string(t.value("id", 0)) +
                                                   " shows \"" + shown + "\" for " + std::to_string(expected));
                }
                lastLeft[i] = count;
            }
            // seconds still at 0 means the win has not been recorded, so later looks do not move
            // the time. Steps left count only where steps are the limit.
            if (won && result.seconds == 0) {
                result.won = true;
                result.seconds = now - levelStart;
                result.stepsLeft = level.value("limit", "") == "Step" ? level.value("steps", 0) : 0;
                trace("won");
            }
            // One picture per level, taken once eight pieces have been dropped and the clock flag
            // is set.
            if (!shotLevel && level.value("clock", false) && level.value("drops", 0) >= 8) {
                screenshot("play");
                shotLevel = true;
            }
        }

        const bool resultNow = Has(windows, "Panel_Lose_Level");
        // Counts openings of the panel, not looks at it, since the second opening is what ends a
        // won level below.
        if (resultNow && !resultShown) ++resultShows;
        resultShown = resultNow;
        if (resultNow) {
            // The level may already be gone from the observation by now, so the win remembered
            // earlier stands in for it.
            const bool won = inLevel ? level.value("won", false) : result.won;
            const bool lost = inLevel && level.value("lost", false) && !won;
            // A pass shows the banner first and the result after the bonus pieces; a loss only the result.
            if ((won && resultShows >= 2) || lost) {
                if (won && !result.won) result.won = true;
                if (lost) {
                    result.seconds = now - std::max(0.0, levelStart);
                    // Lists each target with something left, as in "lost with MapProp 3 x2" for id
                    // 3 with two to go.
                    result.why = "lost with";
                    for (const json& t : lastTargets)
                        if (t.value("left", 0) > 0)
                            result.why += " " + t.value("kind", "") + " " + std::to_string(t.value("id", 0)) + " x" +
                                          std::to_string(t.value("left", 0));
                }
                // The result card fades in over a second.
                game.Run(90);
                screenshot("result");
                // Send only writes the command, so the game is given two more frames before the
                // caller gets the session back.
                game.Run(2);
                return result;
            }
        }

        // After a tap on a window nothing is tapped, drops included, until the guard has passed.
        // The bookkeeping above still runs on each look.
        if (now - lastUiTap < kTapGuardSeconds) continue;
        // The extra moves offer: pay with gold while the budget lasts.
        if (Has(windows, "Panel_AddMove")) {
            const json* buy = FindButton(obs, "Panel_AddMove", "btn_BuyCoin");
            const json* close = FindButton(obs, "Panel_AddMove", "closeBtn");
            // Both the allowance of continues and the gold in hand must suffice; otherwise the
            // offer is closed. The guard restarts below even when neither button was found.
            if (buy && result.continues < settings_.maxContinues && obs.value("gold", 0) >= kContinueGold) {
                ++result.continues;
                trace("buys a continue");
                tap(Num(*buy, "x"), Num(*buy, "y"));
            } else if (close) {
                trace("declines the offer");
                tap(Num(*close, "x"), Num(*close, "y"));
            }
            lastUiTap = now;
            continue;
        }
        if (inLevel && top == "Panel_MainGame_Level") {
            const json& dropper = level.value("dropper", json::object());
            // All of these must hold, so a piece is never dropped while the dropper reloads or
            // after the level is decided.
            const bool ready = dropper.value("ready", false) && level.value("playing", false) &&
                               !level.value("won", false) && !level.value("lost", false);
            const int drops = level.value("drops", 0);
            // A changed drop count shows that the last tap worked, so the next one may follow as
            // soon as the dropper is ready. If the count stays the same, the tap is repeated after
            // 1.5 seconds.
            if (drops != lastDrops) tappedAt = -100;
            lastDrops = drops;
            if (ready && now - tappedAt > 1.5) {
                const double x = Aim(level);
                trace("drops level " + std::to_string(dropper.value("level", 0)) + " at " + std::to_string(x));
                tap(x, Num(dropper, "tapY", 900));
                tappedAt = now;
            }
            continue;
        }
        if (top == "Panel_LevelEnter") {
            if (const json* start = FindButton(obs, "Panel_LevelEnter", "btn_Start")) {
                trace("starts the level");
                tap(Num(*start, "x"), Num(*start, "y"));
                lastUiTap = now;
            }
            continue;
        }
        if (top == "Panel_Welcome") {
            if (const json* button = FindButton(obs, "Panel_Welcome", "btn_Level")) {
                trace("opens the level");
                tap(Num(*button, "x"), Num(*button, "y"));
                lastUiTap = now;
            }
            continue;
        }
        // Anything else on top (a notice, a daily window): close it the way a player would.
        if (!top.empty() && !inLevel) {
            // Names are tried in this order and the first one found in the top window gets the
            // only tap; "mask" comes last, for windows with none of the others.
            for (const char* name : {"btn_close", "closeBtn", "btn_Close", "CloseBtn", "btn_back", "btn_ok", "mask"})
                if (const json* b = FindButton(obs, top, name)) {
                    trace("closes " + top);
                    tap(Num(*b, "x"), Num(*b, "y"));
                    lastUiTap = now;
                    break;
                }
        }
    }
}
