/*
 * Fills the store with players from a JSON seed in two passes over the same array. The first pass
 * checks the shape of every player and returns at the first misfit, naming the entry; the second
 * opens one transaction, writes all players and commits at the end. Because the checks come first,
 * the second pass can convert members without testing their types again. A new member therefore
 * needs its check in the first pass before the second one reads it.
 */
#include "RankSeed.h"

#include "RankStore.h"

namespace {

using SeedJson = nlohmann::json;

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool IsSeasonMap(const SeedJson& p, const char* key) {
    // The season maps are optional, so an absent one passes; an empty object passes too and later
    // writes nothing.
    if (!p.contains(key)) return true;
    if (!p[key].is_object()) return false;
    for (const auto& [season, value] : p[key].items())
        if (season.empty() || !value.is_number()) return false;
    return true;
}

}  // namespace

bool SeedRankStore(RankStore& store, const SeedJson& seed, int64_t now, std::string* error) {
    if (!seed.is_object() || !seed.contains("players") || !seed["players"].is_array())
        return Fail(error, "a seed is an object with a \"players\" array");
    const SeedJson& players = seed["players"];
    for (std::size_t i = 0; i < players.size(); ++i) {
        const SeedJson& p = players[i];
        // Names the entry by its index from 0, so the first player's faults read "players[0]...".
        const std::string at = "players[" + std::to_string(i) + "]";
        if (!p.is_object() || !p.contains("UserID") || !p["UserID"].is_string() ||
            p["UserID"].get<std::string>().empty())
            return Fail(error, at + " needs a text UserID");
        // An absent member is fine, but a null one is present and not a text, so it is refused.
        for (const char* text : {"Username", "Country"})
            if (p.contains(text) && !p[text].is_string()) return Fail(error, at + "." + text + " is not a text");
        if (p.contains("PhotoID") && !p["PhotoID"].is_object()) return Fail(error, at + ".PhotoID is not an object");
        for (const char* number : {"score", "speed", "points"})
            if (p.contains(number) && !p[number].is_number())
                return Fail(error, at + "." + number + " is not a number");
        for (const char* seasons : {"season_score", "season_integral"})
            if (!IsSeasonMap(p, seasons))
                return Fail(error, at + "." + seasons + " is not a map of season keys to numbers");
    }
    RankStore::Transaction tx(store);
    // Worked out once from now, so every player lands on the same day and month boards.
    const std::string periods[] = {RankStore::DayKey(now), RankStore::MonthKey(now), "all"};
    for (const SeedJson& p : players) {
        const std::string user = p["UserID"].get<std::string>();
        // A copy, since the seed is const and the ids may be rewritten below; without a PhotoID it
        // is an empty object.
        SeedJson photo = p.value("PhotoID", SeedJson::object());
        // The service keeps avatar ids as texts, as the game sends them.
        for (auto& [kind, id] : photo.items())
            if (!id.is_string()) id = id.dump();
        // Called for every player, with empty texts for an absent Username or Country.
        store.SetPlayerInfo(user, p.value("Username", ""), p.value("Country", ""), photo.dump());
        for (const std::string& period : periods) {
            if (p.contains("score")) store.SetValue(RankStore::Kind::Score, period, user, p["score"].get<double>());
            if (p.contains("speed")) store.SetValue(RankStore::Kind::Speed, period, user, p["speed"].get<double>());
        }
        if (p.contains("points")) store.SetValue(RankStore::Kind::Points, "all", user, p["points"].get<double>());
        for (const auto& [seasons, kind] : {std::pair{"season_score", RankStore::Kind::SeasonScore},
                                            std::pair{"season_integral", RankStore::Kind::SeasonPoints}})
            if (p.contains(seasons))
                for (const auto& [season, value] : p[seasons].items())
                    store.SetValue(kind, season, user, value.get<double>());
    }
    tx.Commit();
    return true;
}
