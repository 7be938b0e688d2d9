#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Button;
class Node;
}  // namespace eng

namespace testsupport {

// How a test runs one frame of its own clock; empty: one frame at the fixed frame time.
using FrameStep = std::function<void()>;

// A player's tap on a button: frames run (game time) until the window framework's tap guard has let go,
// the button must be what a finger at its centre hits, and the press and release go through the event
// system in the next frame, which is run. False, with a test failure saying why, when the button is
// missing, covered, off the screen or the guard never lets go; nothing is tapped then.
bool Tap(eng::Button* button, const FrameStep& step = {});
// The same on any object that takes taps (tabs, cells).
bool Tap(eng::Node* node, const FrameStep& step = {});
// The button of that name: under `root` when given, else anywhere in the current scene (active ones first).
bool Tap(std::string_view name, eng::Node* root = nullptr, const FrameStep& step = {});
// A finger down and up at the centre of `node` in the next frame, which is run, whatever is on top there and
// whether or not the guard is open: for taps that must land on what covers a button.
void TapAt(eng::Node* node, const FrameStep& step = {});
// Frames until the tap guard is open (at most a second of game time); false, with a failure, when it stays
// shut.
bool WaitForTapGuard(const FrameStep& step = {});
// The press and release fed for the next frame, without waiting: empty when fed, else why not (the guard is
// still shut, or the object is hidden or covered). For loops that run their frames themselves.
std::string FeedTap(eng::Node* node);

}  // namespace testsupport
