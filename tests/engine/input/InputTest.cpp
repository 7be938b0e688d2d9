/*
 * Feeds scripted pointer events between frames and checks the touch list each frame then shows.
 * Several events for one finger can arrive before a single frame, and the expected lists have them
 * come out one phase per frame, in order. TouchFrames turns each frame's touches into a string,
 * and the table test compares those strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/testing/Headless.h"

namespace {

using eng::Input;

// The touch list frame by frame, as "phase@x" per finger ("-" for no touch).
std::vector<std::string> TouchFrames(const std::vector<std::vector<Input::PointerEvent>>& feeds, int frames) {
    eng::testing::HeadlessScene scene;
    std::vector<std::string> out;
    for (int f = 0; f < frames; ++f) {
        if (f < static_cast<int>(feeds.size()))
            for (const auto& e : feeds[f]) {
                if (e.type == Input::PointerEvent::Type::Down) Input::FeedPointerDown(e.fingerId, e.position);
                if (e.type == Input::PointerEvent::Type::Move) Input::FeedPointerMove(e.fingerId, e.position);
                if (e.type == Input::PointerEvent::Type::Up) Input::FeedPointerUp(e.fingerId, e.position);
            }
        eng::testing::Frames(1);
        std::string line;
        for (const eng::Touch& t : Input::Touches()) {
            // Indexed by the phase's integer value, so the order here must match the order of the
            // phases in the enumeration.
            static const char* names[] = {"began", "moved", "still", "ended", "canceled"};
            line += names[static_cast<int>(t.phase)] + std::string("@") +
                    std::to_string(static_cast<int>(t.position.x)) + " ";
        }
        out.push_back(line.empty() ? "-" : line);
    }
    return out;
}

using Ev = Input::PointerEvent;
constexpr auto kDown = Ev::Type::Down;
constexpr auto kMove = Ev::Type::Move;
constexpr auto kUp = Ev::Type::Up;

struct Case {
    const char* name;
    // The outer index is the frame: feeds[f] goes in just before frame f runs, and frames past the
    // end get no events.
    std::vector<std::vector<Ev>> feeds;
    std::vector<std::string> expected;
};

// Every press shows as began and every lift as ended, one phase change per finger and frame, so a reader
// that looks once a frame never misses a quick click.
TEST(InputTouches, EachPressAndLiftShowsInItsOwnFrame) {
    const std::vector<Case> cases = {
        {"press and lift in separate frames",
         {{{kDown, 0, {10, 0}}}, {{kUp, 0, {12, 0}}}},
         {"began@10 ", "ended@12 ", "-"}},
        {"press and lift in one frame", {{{kDown, 0, {10, 0}}, {kUp, 0, {14, 0}}}}, {"began@10 ", "ended@14 ", "-"}},
        {"a quick click then a pointer move",
         {{{kDown, 0, {10, 0}}, {kUp, 0, {14, 0}}}, {{kMove, 0, {30, 0}}}},
         {"began@10 ", "ended@14 ", "-"}},
        {"two quick clicks in one frame",
         {{{kDown, 0, {10, 0}}, {kUp, 0, {10, 0}}, {kDown, 0, {20, 0}}, {kUp, 0, {20, 0}}}},
         {"began@10 ", "ended@10 ", "began@20 ", "ended@20 ", "-"}},
        {"a quick click beside a held finger",
         {{{kDown, 1, {50, 0}}}, {{kDown, 0, {10, 0}}, {kUp, 0, {10, 0}}}, {{kUp, 1, {50, 0}}}},
         {"began@50 ", "began@10 still@50 ", "ended@10 ended@50 ", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected list sets the number of frames and may run past the feeds, which gives
        // queued phases time to appear: two clicks fed before the first frame need four frames,
        // and a fifth shows that nothing is left.
        EXPECT_EQ(TouchFrames(c.feeds, static_cast<int>(c.expected.size())), c.expected);
    }
}

}  // namespace
