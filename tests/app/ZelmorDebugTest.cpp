/*
 * Checks the text and level that each ZelmorDebug call hands to the log. The tests make their
 * calls and then read the captured lines by position from the LogCapture the fixture holds. Only
 * the Log calls add colour tags; warnings, errors, exceptions and the format calls arrive
 * untagged, and assertions write nothing. The enabled switch of eng::Log is shared by the whole
 * process, so the fixture turns it on again after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/ZelmorDebug.h"
#include "engine/core/Object.h"
#include "support/LogCapture.h"

namespace {

using testsupport::LogCapture;

using eng::Color;
using eng::LogLevel;

// Has no other member that yields text, so "named" in the log shows that ToString() was used.
struct Named {
    std::string ToString() const { return "named"; }
};

class ZelmorDebugTest : public ::testing::Test {
protected:
    // Runs even when a test stops early, for example by an exception between switching the log off
    // and on; otherwise the later tests would capture nothing.
    void TearDown() override { eng::Log::SetEnabled(true); }
    LogCapture log;
};

TEST_F(ZelmorDebugTest, ColouredLogWrapsTheMessageInTheTagOfItsDigits) {
    // Each channel is clamped to 0..1 and scaled to 0..255 before it becomes two hex digits. In
    // kYellow's row 0.92156863 * 255 = 235, which is EB, and 0.015686275 * 255 = 4, which is 04.
    // In the last row 2 becomes FF, -1 becomes 00 and 0.2 * 255 = 51 becomes 33.
    struct Case {
        Color color;
        const char* digits;
    } cases[] = {
        {{0, 1, 0, 1}, "00FF00"}, {{1, 0, 0, 1}, "FF0000"},     {{1, 0.92156863f, 0.015686275f, 1}, "FFEB04"},
        {{0, 0, 0, 1}, "000000"}, {{2, -1, 0.2f, 0}, "FF0033"},  // clamped, alpha dropped
    };
    for (const Case& c : cases) {
        // Without this, Lines()[0] would still be the first case's line.
        log.Clear();
        ZelmorDebug::Log("ready", c.color);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Message);
        EXPECT_EQ(log.Lines()[0].text, std::string("<color=#") + c.digits + ">ready</color>");
    }
    EXPECT_EQ(ZelmorDebug::ColorDigits(ZelmorDebug::kYellow), "FFEB04");
}

// The message must not pass through the formatter as a pattern, where {0} would count as a
// placeholder and the unbalanced braces as malformed.
TEST_F(ZelmorDebugTest, BracesInTheMessageAreWrittenAsTheyAre) {
    ZelmorDebug::Log("{0} and {x} }{", Color(1, 0, 0, 1));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#FF0000>{0} and {x} }{</color>");
}

TEST_F(ZelmorDebugTest, PlainLogOfAnyObjectIsBlack) {
    ZelmorDebug::Log(42);
    ZelmorDebug::Log(Named{});
    // A null string and a null object pointer both give an empty message, yet the line is still
    // written with its tags. The casts and typed variables matter because a bare nullptr names no
    // pointee type.
    ZelmorDebug::Log(static_cast<const char*>(nullptr));
    const Named* absent = nullptr;
    ZelmorDebug::Log(absent);
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#000000>42</color>");
    EXPECT_EQ(log.Lines()[1].text, "<color=#000000>named</color>");
    EXPECT_EQ(log.Lines()[2].text, "<color=#000000></color>");
    EXPECT_EQ(log.Lines()[3].text, "<color=#000000></color>");
}

TEST_F(ZelmorDebugTest, AContextObjectLeavesTheTextAsItIs) {
    eng::Object context;
    ZelmorDebug::Log("ctx", &context, ZelmorDebug::kYellow);
    ZelmorDebug::LogWarning("w", &context);
    ZelmorDebug::LogErrorFormat(&context, "e{0}", 1);
    ZelmorDebug::LogFormat(&context, "m{0}", 2);
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#FFEB04>ctx</color>");
    EXPECT_EQ(log.Lines()[1].text, "w");
    EXPECT_EQ(log.Lines()[2].text, "e1");
    EXPECT_EQ(log.Lines()[3].text, "m2");
}

// Only the Format calls replace placeholders: "w {0}" stays as it is, while "w{0}{1}" with 1 and
// "x" gives "w1x". A bool is written as True with a capital, and an exception by its what() text.
TEST_F(ZelmorDebugTest, OtherLevelsForwardTheMessageUnchanged) {
    ZelmorDebug::LogWarning("w {0}");
    ZelmorDebug::LogWarningFormat("w{0}{1}", 1, "x");
    ZelmorDebug::LogError("e");
    ZelmorDebug::LogErrorFormat("e{0}", 2.5);
    ZelmorDebug::LogException(std::runtime_error("boom"));
    ZelmorDebug::LogFormat("m{0}", true);
    ZelmorDebug::LogFormat(LogLevel::Warning, ZelmorDebug::LogOption::NoStacktrace, nullptr, "{0}-{1}", 3, 4);
    // Asserted, not expected, because the loop below indexes seven lines.
    ASSERT_EQ(log.Lines().size(), 7u);
    std::pair<LogLevel, std::string> expected[] = {
        {LogLevel::Warning, "w {0}"}, {LogLevel::Warning, "w1x"},    {LogLevel::Error, "e"},
        {LogLevel::Error, "e2.5"},    {LogLevel::Exception, "boom"}, {LogLevel::Message, "mTrue"},
        {LogLevel::Warning, "3-4"},
    };
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(log.Lines()[i].level, expected[i].first) << i;
        EXPECT_EQ(log.Lines()[i].text, expected[i].second) << i;
    }
}

TEST_F(ZelmorDebugTest, AssertionsWriteNothingWhateverTheSwitch) {
    ZelmorDebug::LogAssertion("a");
    ZelmorDebug::LogAssertionFormat("a{0}", 1);
    ZelmorDebug::LogAssertionFormat(static_cast<const eng::Object*>(nullptr), "a{0}", 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ZelmorDebugTest, SwitchedOffNothingAtAllIsWritten) {
    eng::Log::SetEnabled(false);
    ZelmorDebug::Log("m", ZelmorDebug::kGreen);
    ZelmorDebug::Log("m");
    ZelmorDebug::LogWarning("w");
    ZelmorDebug::LogError("e");
    ZelmorDebug::LogErrorFormat("e{0}", 1);
    ZelmorDebug::LogException(std::runtime_error("x"));
    ZelmorDebug::LogFormat(LogLevel::Error, ZelmorDebug::LogOption::None, nullptr, "f");
    EXPECT_TRUE(log.Lines().empty());
    eng::Log::SetEnabled(true);
    ZelmorDebug::LogError("back");
    // Exactly one line: the switch works again, and the messages sent while it was off were
    // dropped, not queued.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
