#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace eng {

// A timed list of taps, drags and keys in canvas units (1080x1920, origin bottom-left, y up), fed into
// Input as the run reaches each time. One step a line; '#' starts a comment:
//   TIME tap X Y [HOLD]                  finger down, up HOLD seconds later (default: the next frame)
//   TIME drag X0 Y0 X1 Y1 DURATION       down, moves every frame along the line, up at the end
//   TIME down|move|up X Y [FINGER]       one raw pointer event (finger 0 = the mouse)
//   TIME key NAME                        escape (or back), enter, backspace, left, right, up, down, space, f1, t
//   TIME text WORDS...                   typed text: the rest of the line
//   TIME screenshot FILE.png             a PNG of the frame
//   TIME quit                            ends the run
// TIME is seconds since the start; a step runs before the first frame that starts at or after it.
class InputScript {
public:
    struct Step {
        enum class Kind { Tap, Drag, Down, Move, Up, Key, Text, Screenshot, Quit };
        double time = 0;
        Kind kind = Kind::Tap;
        Vec2 from, to;
        double duration = 0;  // tap: hold, drag: length of the move
        int finger = 0;
        Key key = Key::Escape;
        std::string text;  // text, screenshot path
        int line = 0;
    };

    // Times, holds and drag lengths are finite, 0 or more and at most a day; coordinates finite and within
    // kMaxCoordinate. Errors name the line.
    static constexpr double kMaxSeconds = 24 * 60 * 60;
    static constexpr double kMaxCoordinate = 1e6;

    static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);
    // A path that is not a readable regular file is an error naming it.
    static std::optional<InputScript> Load(const std::string& path, std::string* error = nullptr);
    static std::optional<Key> ParseKey(std::string_view name);

    const std::vector<Step>& Steps() const { return steps_; }
    // When the last gesture ends.
    double EndTime() const;

    // Adds the steps of `more` to the ones still to come, in time order (input that arrives while the run
    // goes on); a step due before the current time is fed at the next Advance.
    void Append(const InputScript& more);

    // Feeds everything due at `now` (seconds since the run started). Call once per frame, before the frame.
    void Advance(double now);
    bool Finished() const { return next_ >= steps_.size() && active_.empty(); }

    std::function<void(const std::string& path)> onScreenshot;
    std::function<void()> onQuit;

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::vector<Step> active_;  // taps and drags whose finger is down
};

}  // namespace eng
