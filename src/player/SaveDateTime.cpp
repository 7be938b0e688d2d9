/*
 * Converts calendar fields to a duration since 1970 and to text, and reads two text forms back.
 * Parse moves one index through the string with small helpers that step past what they match. Make
 * then rejects impossible dates before FromCivil, which does no checks of its own.
 */
#include "player/SaveDateTime.h"

#include <algorithm>
#include <cstdio>

namespace {

// Reads 1..maxDigits digits at `i`.
bool Number(std::string_view s, std::size_t& i, int maxDigits, int& out) {
    // With maxDigits 2, "123" gives 12 and leaves the 3 for the next match to refuse.
    int n = 0, digits = 0;
    while (i < s.size() && digits < maxDigits && s[i] >= '0' && s[i] <= '9') {
        n = n * 10 + (s[i] - '0');
        ++i, ++digits;
    }
    out = n;
    return digits > 0;
}

bool Char(std::string_view s, std::size_t& i, char c) {
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

std::optional<SaveDateTime> Make(int y, int mo, int d, int h, int mi, int sec) {
    using namespace std::chrono;
    // Number never yields a negative, so upper limits are enough for the time; ok() below refuses
    // dates such as 02/30 or month 0.
    if (y < 1 || y > 9999 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    year_month_day ymd{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) return std::nullopt;
    return SaveDateTime::FromCivil(y, mo, d, h, mi, sec);
}

}  // namespace

SaveDateTime SaveDateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                  std::chrono::day{static_cast<unsigned>(day)}};
    return SaveDateTime(
        duration_cast<Duration>(date.time_since_epoch() + hours(hour) + minutes(minute) + seconds(second)));
}

// Readings before 1970 are negative, and floor takes them back to their own midnight where
// truncation would go forward to the next.
SaveDateTime SaveDateTime::Date() const { return SaveDateTime(std::chrono::floor<std::chrono::days>(sinceEpoch_)); }

std::string SaveDateTime::ToText() const {
    char buffer[kTextCapacity];
    return std::string(buffer, WriteText(buffer));
}

char* SaveDateTime::WriteText(char* buffer) const {
    eng::CivilTime c = Civil();
    int n = std::snprintf(buffer, kTextCapacity, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour,
                          c.minute, c.second);
    // snprintf returns the length it wanted, or a negative value on failure, so the clamp keeps
    // the end inside the buffer.
    return buffer + std::clamp(n, 0, kTextCapacity - 1);
}

std::optional<SaveDateTime> SaveDateTime::Parse(std::string_view s) {
    int y, mo, d, h, mi, sec;
    std::size_t i = 0;
    // "MM/dd/yyyy HH:mm:ss"
    if (Number(s, i, 2, mo) && Char(s, i, '/')) {
        // The first slash settles the form, so a later mismatch fails without trying ISO.
        if (Number(s, i, 2, d) && Char(s, i, '/') && Number(s, i, 4, y) && Char(s, i, ' ') && Number(s, i, 2, h) &&
            Char(s, i, ':') && Number(s, i, 2, mi) && Char(s, i, ':') && Number(s, i, 2, sec) && i == s.size())
            return Make(y, mo, d, h, mi, sec);
        return std::nullopt;
    }
    // ISO 8601
    i = 0;
    // The test i == 4 demands a full four-digit year.
    if (!(Number(s, i, 4, y) && i == 4 && Char(s, i, '-') && Number(s, i, 2, mo) && Char(s, i, '-') &&
          Number(s, i, 2, d) && (Char(s, i, 'T') || Char(s, i, ' ')) && Number(s, i, 2, h) && Char(s, i, ':') &&
          Number(s, i, 2, mi) && Char(s, i, ':') && Number(s, i, 2, sec)))
        return std::nullopt;
    if (Char(s, i, '.')) {
        int fraction;
        // The fraction is read only to step past it; a point without digits fails.
        if (!Number(s, i, 9, fraction)) return std::nullopt;
    }
    if (Char(s, i, 'Z')) {
    } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
        int oh, om;
        if (!(Number(s, i, 2, oh) && Char(s, i, ':') && Number(s, i, 2, om))) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    return Make(y, mo, d, h, mi, sec);
}
