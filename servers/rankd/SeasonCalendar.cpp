/*
 * Turns times into week numbers, and numbers into board keys and back, by plain arithmetic with no
 * state kept.
 */
#include "SeasonCalendar.h"

int64_t SeasonCalendar::Number(int64_t unixSeconds) {
    if (unixSeconds < kFirstSeasonStart) return 1;
    // 604799 seconds after the first start still gives 0 + 1 = 1; at 604800 it becomes 2.
    return (unixSeconds - kFirstSeasonStart) / kWeekSeconds + 1;
}

int64_t SeasonCalendar::Start(int64_t number) { return kFirstSeasonStart + (number - 1) * kWeekSeconds; }

std::string SeasonCalendar::Key(int64_t number, bool score) {
    return "season_" + std::to_string(number) + (score ? "_score" : "_integral");
}

int64_t SeasonCalendar::NumberOf(const std::string& key) {
    if (!key.starts_with("season_")) return 0;
    int64_t n = 0;
    std::size_t i = 7;
    for (; i < key.size() && key[i] >= '0' && key[i] <= '9'; ++i) {
        // Tested before the multiplication, so n stays near ten billion at most and cannot
        // overflow.
        if (n > 1'000'000'000) return 0;
        n = n * 10 + (key[i] - '0');
    }
    const std::string rest = key.substr(i);
    if (i == 7 || (rest != "_score" && rest != "_integral")) return 0;
    return n;
}
