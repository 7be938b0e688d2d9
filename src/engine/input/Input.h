#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (the mouse is finger 0). Positions in canvas units, origin bottom-left, y up.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
    int tapCount = 1;
};

enum class Key { Escape, Enter, Backspace, Left, Right, Up, Down, Space, F1, T };

// Raw input of the current frame. Back ends (SDL events, --script, tests) feed it before the input phase;
// the frame publishes the fed events at the start of each input phase, and the event system reads them.
class Input {
public:
    // Feeding (back ends and tests); takes effect in the next input phase.
    static void FeedPointerDown(int fingerId, Vec2 position, int tapCount = 1);
    static void FeedPointerMove(int fingerId, Vec2 position);
    static void FeedPointerUp(int fingerId, Vec2 position);
    static void FeedKeyDown(Key key);
    static void FeedKeyUp(Key key);
    static void FeedText(const std::string& utf8);

    // Reading, valid for the current frame.
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    static bool GetKeyDown(Key key);  // went down this frame
    static bool GetKey(Key key);      // held
    static const std::string& TextThisFrame();
    // The events in feed order since the last frame, for the event system.
    struct PointerEvent {
        enum class Type { Down, Move, Up } type;
        int fingerId;
        Vec2 position;
        int tapCount = 1;
    };
    static const std::vector<PointerEvent>& PointerEventsThisFrame();

    // Called by the frame at the start of the input phase.
    static void BeginFrame();
    static void Reset();
};

}  // namespace eng
