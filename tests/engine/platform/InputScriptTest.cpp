/*
 * Checks the timed input script from text to engine input. Parse turns lines into steps sorted by
 * time, and Advance then feeds the steps that are due into the engine's static Input. The parsing
 * tests compare the resulting steps and search the error texts; the playing tests go through a
 * helper that runs one frame at a given time and returns its pointer events. Because Input is
 * shared by the whole process, the playing fixture resets it on both sides of a test, and each
 * script is advanced with rising times.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/InputScript.h"
#include "support/TempDir.h"

namespace {

using eng::InputScript;
using Kind = InputScript::Step::Kind;
using PE = eng::Input::PointerEvent;

TEST(InputScriptTest, ParsesEachKindOfStep) {
    std::string error;
    auto s = InputScript::Parse(
        "# a comment line\n"
        "0.5 tap 540 960\n"
        "\n"
        "1.0 drag 100 500 900 500 0.3   # trailing comment\n"
        "2 key escape\n"
        "2.5 key BACK\n"
        "3 down 10 20 2\n"
        "3.1 move 11 21 2\n"
        "3.2 up 12 22\n"
        "4 text hello  world \n"
        "5 screenshot /tmp/x.png\n"
        "6 quit\n"
        "0.75 tap 1 2 0.4",
        &error);
    ASSERT_TRUE(s) << error;
    const auto& st = s->Steps();
    // Thirteen lines give eleven steps: the comment line and the blank one produce none.
    ASSERT_EQ(st.size(), 11u);
    EXPECT_EQ(st[0].kind, Kind::Tap);
    EXPECT_DOUBLE_EQ(st[0].time, 0.5);
    EXPECT_EQ(st[0].from, (eng::Vec2{540, 960}));
    EXPECT_EQ(st[1].kind, Kind::Tap) << "steps are ordered by time";
    EXPECT_DOUBLE_EQ(st[1].duration, 0.4);
    EXPECT_EQ(st[1].line, 13);
    EXPECT_EQ(st[2].kind, Kind::Drag);
    EXPECT_EQ(st[2].to, (eng::Vec2{900, 500}));
    EXPECT_DOUBLE_EQ(st[2].duration, 0.3);
    EXPECT_EQ(st[3].key, eng::Key::Escape);
    // BACK is another name for the same key, and upper case is accepted.
    EXPECT_EQ(st[4].key, eng::Key::Escape);
    EXPECT_EQ(st[5].kind, Kind::Down);
    EXPECT_EQ(st[5].finger, 2);
    EXPECT_EQ(st[7].kind, Kind::Up);
    // The up line names no finger, so it gets finger 0, although the down before it used finger 2.
    EXPECT_EQ(st[7].finger, 0);
    // The two inner spaces survive while the space at the end of the line is cut off.
    EXPECT_EQ(st[8].text, "hello  world");
    EXPECT_EQ(st[9].text, "/tmp/x.png");
    EXPECT_EQ(st[10].kind, Kind::Quit);
    EXPECT_DOUBLE_EQ(s->EndTime(), 6);
}

TEST(InputScriptTest, RejectsMalformedLinesNamingTheLine) {
    struct Case {
        const char* text;
        // Looked for anywhere in the error, so a case can pin down just the part that matters to
        // it.
        const char* fragment;
    } cases[] = {
        {"abc tap 1 2", "line 1: expected a time"},
        {"-1 tap 1 2", "line 1: expected a time"},
        {"1", "expected an action"},
        {"0 tap 1 2\n1 tap 1", "line 2: tap takes X Y [HOLD]"},
        {"1 tap 1 2 3 4", "tap takes"},
        {"1 tap 1 2 -1", "negative"},
        {"1 tap one 2", "tap takes"},
        {"1 jump 1 2", "unknown action \"jump\""},
        {"1 key hyperspace", "unknown key \"hyperspace\""},
        {"1 key", "key takes one key name"},
        {"1 drag 1 2 3 4", "drag takes"},
        {"1 down 1 2 1.5", "whole number"},
        {"1 text", "text takes"},
        {"1 screenshot", "screenshot takes one file name"},
        {"1 quit now", "quit takes nothing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    // Load reports a file it can't open in the same way as a bad script: an empty result and a
    // filled error.
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

class InputScriptPlayTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Input::Reset(); }
    void TearDown() override { eng::Input::Reset(); }
    // What one frame starting at `t` sees.
    std::vector<PE> Frame(InputScript& s, double t) {
        // Advance has to come first: the events it feeds are the ones BeginFrame then makes
        // visible for this frame.
        s.Advance(t);
        eng::Input::BeginFrame();
        return eng::Input::PointerEventsThisFrame();
    }
};

TEST_F(InputScriptPlayTest, TapIsDownThenUpOnALaterFrame) {
    auto s = InputScript::Parse("0.5 tap 540 960");
    ASSERT_TRUE(s);
    EXPECT_TRUE(Frame(*s, 0.4).empty());
    auto down = Frame(*s, 0.5);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, PE::Type::Down);
    EXPECT_EQ(down[0].position, (eng::Vec2{540, 960}));
    // The down has been sent but the release is still owed, so the script counts as running.
    EXPECT_FALSE(s->Finished());
    auto up = Frame(*s, 0.52);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, PE::Type::Up);
    EXPECT_TRUE(s->Finished());
}

TEST_F(InputScriptPlayTest, DragMovesEveryFrameAndLiftsAtTheEnd) {
    auto s = InputScript::Parse("1.0 drag 100 500 900 500 0.3");
    ASSERT_TRUE(s);
    auto first = Frame(*s, 1.0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, PE::Type::Down);
    auto mid = Frame(*s, 1.15);
    ASSERT_EQ(mid.size(), 1u);
    EXPECT_EQ(mid[0].type, PE::Type::Move);
    // At 1.15 half of the 0.3 s has passed, so x is 100 + 0.5 * 800 = 500. The tolerance allows
    // for rounding in the division.
    EXPECT_NEAR(mid[0].position.x, 500, 1e-3);
    auto last = Frame(*s, 1.31);
    // The drag ends at 1.3, before this frame. The pointer is first moved to the exact end point
    // and then lifted, both in one frame, so the release never happens short of the target.
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].type, PE::Type::Move);
    EXPECT_EQ(last[0].position, (eng::Vec2{900, 500}));
    EXPECT_EQ(last[1].type, PE::Type::Up);
    EXPECT_TRUE(s->Finished());
}

TEST_F(InputScriptPlayTest, KeysTextAndCallbacks) {
    auto s = InputScript::Parse("0 key escape\n0 text hi\n0.1 screenshot a.png\n0.2 quit");
    ASSERT_TRUE(s);
    std::string shot;
    bool quit = false;
    s->onScreenshot = [&](const std::string& p) { shot = p; };
    s->onQuit = [&] { quit = true; };
    // Both steps at time 0 are due in this one frame, so the key and the text arrive together.
    Frame(*s, 0);
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::Key::Escape));
    EXPECT_EQ(eng::Input::TextThisFrame(), "hi");
    Frame(*s, 0.1);
    // A key counts as newly down for a single frame; the next one clears it.
    EXPECT_FALSE(eng::Input::GetKeyDown(eng::Key::Escape));
    EXPECT_EQ(shot, "a.png");
    EXPECT_FALSE(quit);
    Frame(*s, 0.2);
    EXPECT_TRUE(quit);
}

TEST(InputScriptLoadTest, ReadsAFile) {
    testsupport::TempDir dir;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(dir / "s.txt") << "0.5 tap 540 960\n1 key enter\n";
    std::string error;
    auto s = InputScript::Load((dir / "s.txt").string(), &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->Steps().size(), 2u);
}

}  // namespace
