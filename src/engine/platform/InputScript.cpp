/*
 * Turns a text script into timed steps and plays them into Input. Load reads a file and hands its
 * text to Parse, which validates each line and sorts the steps by time. Advance then walks the
 * sorted list with next_, which marks the first step not yet fed, and keeps copies of unfinished
 * taps and drags in active_ until their finger goes up. Append merges further steps into the part
 * still to come, so what lies before next_ is never fed again.
 */
#include "engine/platform/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Ascii.h"

namespace eng {
namespace {
// Finite numbers only: "inf" and "nan" would stall or skip the run.
bool ParseNumber(std::string_view s, double& out) {
    // std::from_chars does not accept a leading plus, so it is removed here.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be consumed, so "12px" is refused and not read as 12.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// The words are views into the line, not copies. The text action relies on this to find where its
// words begin, and the line must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}
}  // namespace

std::optional<Key> InputScript::ParseKey(std::string_view name) {
    static constexpr std::pair<const char*, Key> kKeys[] = {
        {"escape", Key::Escape}, {"esc", Key::Escape},          {"back", Key::Escape}, {"enter", Key::Enter},
        {"return", Key::Enter},  {"backspace", Key::Backspace}, {"left", Key::Left},   {"right", Key::Right},
        {"up", Key::Up},         {"down", Key::Down},           {"space", Key::Space}, {"f1", Key::F1},
        {"t", Key::T},
    };
    // Names match in any letter case, and several names may give the same key: "Esc" and "back"
    // are both Key::Escape.
    std::string n = Ascii::Lower(name);
    for (auto& [k, key] : kKeys)
        if (n == k) return key;
    return std::nullopt;
}

// The first bad line ends the parse with nullopt, so no partial script is returned. Text with no
// steps gives an empty script, not an error.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript script;
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // The cut is made before the words are split, so it applies inside typed text too: "1 text
        // a#b" types only "a".
        std::string_view line = raw.substr(0, raw.find('#'));
        auto w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        Step s;
        s.line = lineNo;
        if (!ParseNumber(w[0], s.time) || s.time < 0)
            return fail("expected a time in seconds, got \"" + std::string(w[0]) + "\"");
        if (s.time > kMaxSeconds) return fail("the time " + std::string(w[0]) + " is beyond a day");
        if (w.size() < 2) return fail("expected an action after the time");
        std::string action = Ascii::Lower(w[1]);
        std::vector<double> nums;
        // Stays empty when the count of words is wrong, which lets usage() tell that case from a
        // word that is not a number.
        std::string bad;  // the word that is not a usable number
        // Reads the words from index `from` on as numbers, with a least and a greatest count. For
        // tap (2, 2, 3) a line may have four or five words, the fifth being the hold.
        auto numbers = [&](std::size_t from, std::size_t minCount, std::size_t maxCount) -> bool {
            nums.clear();
            if (w.size() < from + minCount || w.size() > from + maxCount) return false;
            for (std::size_t i = from; i < w.size(); ++i) {
                double v = 0;
                // The coordinate limit applies to every number read here, holds and finger indexes
                // included; the tighter limit on durations is checked afterwards.
                if (!ParseNumber(w[i], v) || std::fabs(v) > kMaxCoordinate) {
                    bad = std::string(w[i]);
                    return false;
                }
                nums.push_back(v);
            }
            return true;
        };
        auto usage = [&](const std::string& form) {
            return fail(bad.empty() ? form : "\"" + bad + "\" is not a usable number (" + form + ")");
        };
        if (action == "tap") {
            if (!numbers(2, 2, 3)) return usage("tap takes X Y [HOLD]");
            s.kind = Step::Kind::Tap;
            s.from = s.to = {static_cast<float>(nums[0]), static_cast<float>(nums[1])};
            s.duration = nums.size() > 2 ? nums[2] : 0;
            if (s.duration < 0) return fail("a tap cannot be held for negative time");
            // Word 4 is the hold, after the time, the action, X and Y. It exists here, since
            // without it the duration is 0 and this test fails.
            if (s.duration > kMaxSeconds) return fail("a hold of " + std::string(w[4]) + " s is beyond a day");
        } else if (action == "drag") {
            if (!numbers(2, 5, 5)) return usage("drag takes X0 Y0 X1 Y1 DURATION");
            s.kind = Step::Kind::Drag;
            s.from = {static_cast<float>(nums[0]), static_cast<float>(nums[1])};
            s.to = {static_cast<float>(nums[2]), static_cast<float>(nums[3])};
            s.duration = nums[4];
            if (s.duration < 0) return fail("a drag cannot take negative time");
            if (s.duration > kMaxSeconds) return fail("a drag of " + std::string(w[6]) + " s is beyond a day");
        } else if (action == "down" || action == "move" || action == "up") {
            if (!numbers(2, 2, 3)) return usage(action + " takes X Y [FINGER]");
            s.kind = action == "down" ? Step::Kind::Down : action == "move" ? Step::Kind::Move : Step::Kind::Up;
            s.from = s.to = {static_cast<float>(nums[0]), static_cast<float>(nums[1])};
            if (nums.size() > 2) {
                // The cast drops any fraction, so 2.5 becomes 2 and is refused. The limit in
                // numbers() keeps the value within the range of int.
                if (nums[2] < 0 || nums[2] != static_cast<int>(nums[2]))
                    return fail("a finger is a whole number, 0 or more");
                s.finger = static_cast<int>(nums[2]);
            }
        } else if (action == "key") {
            if (w.size() != 3) return fail("key takes one key name");
            auto k = ParseKey(w[2]);
            if (!k) return fail("unknown key \"" + std::string(w[2]) + "\"");
            s.kind = Step::Kind::Key;
            s.key = *k;
        } else if (action == "text") {
            if (w.size() < 3) return fail("text takes the text to type");
            s.kind = Step::Kind::Text;
            // Takes the rest of the line from the third word's own position, so runs of spaces
            // inside the text survive, which joining the words again would lose. The loop below
            // trims the end, including the '\r' of a CRLF file.
            std::size_t start = static_cast<std::size_t>(w[2].data() - line.data());
            std::string_view rest = line.substr(start);
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
            s.text = std::string(rest);
        } else if (action == "screenshot") {
            if (w.size() != 3) return fail("screenshot takes one file name");
            s.kind = Step::Kind::Screenshot;
            s.text = std::string(w[2]);
        } else if (action == "quit") {
            if (w.size() != 2) return fail("quit takes nothing");
            s.kind = Step::Kind::Quit;
        } else {
            return fail("unknown action \"" + std::string(w[1]) + "\"");
        }
        script.steps_.push_back(std::move(s));
        if (end == text.size()) break;
    }
    // Lines may stand in any order in the script. The sort must be stable so that steps with equal
    // times, such as a down and an up both at 1, keep their written order.
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Directories and devices are refused before they are opened. A missing path passes this test
    // and fails at the open below.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (error) *error = "cannot read " + path + ": not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string inner;
    auto script = Parse(ss.str(), &inner);
    if (!script && error) *error = path + ": " + inner;
    return script;
}

void InputScript::Append(const InputScript& more) {
    steps_.insert(steps_.end(), more.steps_.begin(), more.steps_.end());
    // Sorts only from next_ on. Sorting the whole list could move a late step among those already
    // fed, where it would be skipped, and push a fed one back into play. New steps go after
    // waiting ones with the same time.
    std::stable_sort(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
}

double InputScript::EndTime() const {
    double end = 0;
    // Only taps and drags last beyond their start. A tap at 2 held for 0.5 and a key at 2.2 give
    // 2.5; an empty script gives 0.
    for (const Step& s : steps_)
        end = std::max(end, s.time + ((s.kind == Step::Kind::Tap || s.kind == Step::Kind::Drag) ? s.duration : 0));
    return end;
}

// Runs in two passes, gestures in progress and then steps newly due. With the passes swapped, a
// tap without a hold would go down and up in one call, and no frame would see the finger down.
void InputScript::Advance(double now) {
    // Gestures in progress first: their next event belongs to this frame.
    for (auto it = active_.begin(); it != active_.end();) {
        const Step& s = *it;
        double endAt = s.time + s.duration;
        bool done = false;
        if (s.kind == Step::Kind::Tap) {
            if (now >= endAt) {
                Input::FeedPointerUp(s.finger, s.from);
                done = true;
            }
        } else {  // drag
            if (now >= endAt) {
                // A frame rarely falls exactly on the end time, so the finger is first moved to
                // the exact end point. A drag from 1 to 1.5 seen at 1.6 still finishes at s.to.
                Input::FeedPointerMove(s.finger, s.to);
                Input::FeedPointerUp(s.finger, s.to);
                done = true;
            } else {
                // The share of the drag's time that has passed: started at 1 and lasting 2, it is
                // 0.25 of the way at 1.5.
                float t = s.duration > 0 ? static_cast<float>((now - s.time) / s.duration) : 1.0f;
                Input::FeedPointerMove(s.finger, Vec2::Lerp(s.from, s.to, Clamp01(t)));
            }
        }
        // erase returns the element after the removed one, so the iterator must not be advanced as
        // well.
        it = done ? active_.erase(it) : it + 1;
    }
    // A long frame may have passed several times; all the steps due are fed now, in order.
    while (next_ < steps_.size() && steps_[next_].time <= now) {
        // next_ moves on before the step is carried out, so Finished() called from a callback
        // already counts this step as done.
        const Step& s = steps_[next_++];
        switch (s.kind) {
            case Step::Kind::Tap:
            case Step::Kind::Drag:
                Input::FeedPointerDown(s.finger, s.from);
                // Stored as a copy, so a later Append that reallocates or sorts steps_ does not
                // disturb the gesture.
                active_.push_back(s);  // ends in a later frame at the earliest
                break;
            case Step::Kind::Down:
                Input::FeedPointerDown(s.finger, s.from);
                break;
            case Step::Kind::Move:
                Input::FeedPointerMove(s.finger, s.from);
                break;
            case Step::Kind::Up:
                Input::FeedPointerUp(s.finger, s.from);
                break;
            case Step::Kind::Key:
                // Press and release are fed together, so a scripted key is never held across
                // frames.
                Input::FeedKeyDown(s.key);
                Input::FeedKeyUp(s.key);
                break;
            case Step::Kind::Text:
                Input::FeedText(s.text);
                break;
            case Step::Kind::Screenshot:
                if (onScreenshot) onScreenshot(s.text);
                break;
            case Step::Kind::Quit:
                // Only notifies the owner; the loop goes on and feeds any later steps that are
                // also due.
                if (onQuit) onQuit();
                break;
        }
    }
}

}  // namespace eng
