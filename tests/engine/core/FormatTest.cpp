#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace {

struct ErrorCapture {
    std::vector<std::string> errors;
    eng::Log::Sink previous;
    ErrorCapture() {
        // The sink holds a pointer to this object, so a capture must not be copied or moved while
        // installed. Captures must also end in reverse order of creation, because each puts back
        // the sink it found.
        previous = eng::Log::SetSink([this](eng::LogLevel level, std::string_view message) {
            if (level == eng::LogLevel::Error) errors.emplace_back(message);
        });
    }
    ~ErrorCapture() { eng::Log::SetSink(previous); }
};

struct Named {
    std::string ToString() const { return "Named{}"; }
};

enum class Fruit { Cherry };
// A free function beside the enum, found through the argument's namespace; Named shows the other
// route, a member ToString.
std::string ToString(Fruit) { return "Cherry"; }

TEST(Format, ItemsAndEscapes) {
    EXPECT_EQ(eng::Format("{0} and {1}", 1, "two"), "1 and two");
    EXPECT_EQ(eng::Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(eng::Format("[{0}]", "SoundManager"), "[SoundManager]");
    EXPECT_EQ(eng::Format("no items"), "no items");
    EXPECT_EQ(eng::Format("{{0}}", 5), "{0}");
    // Braces pair up from the left: the first two give a literal brace, the third opens the item,
    // and the last two give the closing literal.
    EXPECT_EQ(eng::Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(eng::Format("a}}b{{c"), "a}b{c");
    EXPECT_EQ(eng::Format("unused {0}", 1, 2, 3), "unused 1");
    // A positive width aligns right and a negative one left. Width is a minimum, so "long" in a
    // field of 2 is kept whole.
    EXPECT_EQ(eng::Format("[{0,5}|{1,-4}|{2,2}]", 42, "ab", "long"), "[   42|ab  |long]");
}

TEST(Format, ArgumentTextIsWrittenAsItIs) {
    // Inserted text is not scanned again, so braces inside an argument neither count as items nor
    // raise errors.
    EXPECT_EQ(eng::Format("<color=#FF0000>{0}</color>", "x {0} { }} {1"), "<color=#FF0000>x {0} { }} {1</color>");
    std::string s = "{text}";
    std::string_view sv = "}{";
    EXPECT_EQ(eng::Format("{0}{1}", s, sv), "{text}}{");
}

TEST(Format, ArgumentKinds) {
    const char* none = nullptr;
    EXPECT_EQ(eng::Format("{0}/{1}", true, false), "True/False");
    EXPECT_EQ(eng::Format("{0}", 'c'), "c");
    EXPECT_EQ(eng::Format("[{0}]", none), "[]");
    EXPECT_EQ(eng::Format("{0} {1}", Named{}, Fruit::Cherry), "Named{} Cherry");
    // The two extremes catch shortcuts: negating the smallest int overflows, and the largest
    // uint64_t does not fit a signed 64-bit integer.
    EXPECT_EQ(eng::Format("{0}", std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(eng::Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    // uint8_t is a character type in C++, yet it must print as a number, unlike the char above.
    EXPECT_EQ(eng::Format("{0}", uint8_t{200}), "200");
}

struct Case {
    std::string expected;
    std::string actual;
};

// Every case is formatted while the capture is live, so a number format that fails shows as a logged error too.
class FormatTable : public ::testing::Test {
protected:
    void Expect(const std::vector<Case>& cases) {
        // The actual texts were already built when the argument list was evaluated, so any errors
        // they logged are in the capture by now.
        for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
        for (const auto& e : capture.errors) ADD_FAILURE() << e;
    }
    ErrorCapture capture;
};

TEST_F(FormatTable, IntegerSpecs) {
    // Hex shows a negative number in two's complement at the width of its own type: -1 gives eight
    // digits as int, sixteen as int64_t and two as int8_t. The count after D pads digits without
    // counting the sign, so -7 under D3 is -007, and it does not shorten 123 under D2.
    Expect({
        {"007", eng::Format("{0:D3}", 7)},
        {"-007", eng::Format("{0:D3}", -7)},
        {"123", eng::Format("{0:D2}", 123)},
        {"05", eng::Format("{0:d2}", 5u)},
        {"FF", eng::Format("{0:X}", 255)},
        {"00ff", eng::Format("{0:x4}", 255)},
        {"FFFFFFFF", eng::Format("{0:X}", -1)},
        {"FFFFFFFFFFFFFFFF", eng::Format("{0:X}", int64_t{-1})},
        {"FF", eng::Format("{0:X}", int8_t{-1})},
        {"C8", eng::Format("{0:X2}", uint8_t{200})},
        {"1,234,567", eng::Format("{0:N0}", 1234567)},
        {"1,234.00", eng::Format("{0:N}", 1234)},
        {"-999", eng::Format("{0:N0}", -999)},
        {"3.0", eng::Format("{0:F1}", 3)},
        {"0042", eng::Format("{0:0000}", 42)},
        {"1,234,567", eng::Format("{0:#,##0}", 1234567)},
        {"1.23E+04", eng::Format("{0:G3}", 12345)},
        {"12345", eng::Format("{0:G}", 12345)},
    });
}

TEST_F(FormatTable, FloatingDefaultIsShortestRoundTrip) {
    // Shortest means shortest for the argument's type: 0.1f prints as 0.1, but widened to double
    // it needs 17 digits to read back. Exponent form starts at 1e15 for doubles, while 1e7f
    // already uses it; 16777216.0f, with eight significant digits, is still written out.
    Expect({
        {"0.5", eng::Format("{0}", 0.5)},
        {"2", eng::Format("{0}", 2.0)},
        {"-1.25", eng::Format("{0}", -1.25)},
        {"0.1", eng::Format("{0}", 0.1)},
        {"0.1", eng::Format("{0}", 0.1f)},
        {"0.10000000149011612", eng::Format("{0}", static_cast<double>(0.1f))},
        {"100000000000000", eng::Format("{0}", 1e14)},
        {"1E+15", eng::Format("{0}", 1e15)},
        {"0.0001", eng::Format("{0}", 0.0001)},
        {"1E-05", eng::Format("{0}", 0.00001)},
        {"1.5E-07", eng::Format("{0}", 1.5e-7)},
        {"123456789.125", eng::Format("{0}", 123456789.125)},
        {"1E+07", eng::Format("{0}", 1e7f)},
        {"16777216", eng::Format("{0}", 16777216.0f)},
        {"3.4028235E+38", eng::Format("{0}", std::numeric_limits<float>::max())},
        {"0", eng::Format("{0}", 0.0)},
        {"0.5", eng::Format("{0:R}", 0.5)},
        {"0.5", eng::Format("{0:G}", 0.5)},
        {"NaN", eng::Format("{0:F2}", std::numeric_limits<double>::quiet_NaN())},
        {"-Infinity", eng::Format("{0}", -std::numeric_limits<float>::infinity())},
    });
}

TEST_F(FormatTable, FloatingSpecsRoundHalfAwayFromZeroOnTheExactValue) {
    // Adding 0.5 and truncating would fail here: 0.49999999999999994 + 0.5 rounds to 1 in double
    // arithmetic, yet the answer must be 0. Likewise 1e20 is beyond any 64-bit integer, so its
    // digits cannot come from such a cast. E writes at least three exponent digits, where G writes
    // two.
    Expect({
        {"3.14", eng::Format("{0:F2}", 3.14159)},
        {"3", eng::Format("{0:F0}", 2.5)},
        {"-3", eng::Format("{0:F0}", -2.5)},
        {"0.13", eng::Format("{0:F2}", 0.125)},  // exact tie
        {"2.67", eng::Format("{0:F2}", 2.675)},  // stored just below the tie
        {"1.00", eng::Format("{0:F2}", 1.005)},  // likewise
        {"0", eng::Format("{0:F0}", 0.49999999999999994)},
        {"10.0", eng::Format("{0:F1}", 9.96)},    // carry into a new digit
        {"0.00", eng::Format("{0:F2}", -0.001)},  // no minus sign on a zero result
        {"6.0", eng::Format("{0:F1}", 6.0f)},
        {"0.100", eng::Format("{0:F3}", 0.1f)},
        {"100000000000000000000.000", eng::Format("{0:F3}", 1e20)},
        {"-1,234.50", eng::Format("{0:N2}", -1234.5)},
        {"25 %", eng::Format("{0:P0}", 0.25)},
        {"1.23E+004", eng::Format("{0:E2}", 12345.678)},
        {"1.000000e-003", eng::Format("{0:e}", 0.001)},
        {"1.2346", eng::Format("{0:G5}", 1.23456789)},
    });
}

TEST_F(FormatTable, CustomNumberPatterns) {
    // A 0 forces a digit and a # shows one only if needed, so 2.0 under 0.## also loses its point.
    // A percent sign multiplies by 100 first: 0.256 becomes 25.6, then 26%. Quoted, escaped and
    // unknown letters are copied, and a pattern without digit places, such as abc, prints no
    // number at all.
    Expect({
        {"1.50", eng::Format("{0:0.00}", 1.5)},
        {"1.5", eng::Format("{0:0.##}", 1.5)},
        {"2", eng::Format("{0:0.##}", 2.0)},
        {".5", eng::Format("{0:#.##}", 0.5)},
        {"05.3", eng::Format("{0:00.0}", 5.25)},
        {"26%", eng::Format("{0:0%}", 0.256)},
        {"1.3s", eng::Format("{0:0.0s}", 1.25)},
        {"#5", eng::Format("{0:'#'0}", 5)},
        {"x:7", eng::Format("{0:\\x:0}", 7)},
        {"-0.5", eng::Format("{0:0.0}", -0.5)},
        {"0.0", eng::Format("{0:0.0}", -0.04)},
        {"12,345.7", eng::Format("{0:#,0.0}", 12345.67)},
        {"1235", eng::Format("{0:0}", 1234.5)},
        {"12", eng::Format("{0:0,}", 12345)},  // a comma before the point scales by 1000
        {"12.50", eng::Format("{0:.00}", 12.5)},
        {".50", eng::Format("{0:.00}", 0.5)},
        {"abc", eng::Format("{0:abc}", 5)},
    });
}

TEST(Format, BadFormatsAreLoggedAndReturnedUnchanged) {
    const std::vector<std::string> bad = {
        "{0", "{0}}", "abc}", "{1}", "{}", "{x}", "{-1}", "{0,}", "{0:Q}", "{0:0;0}", "x {0:D2}", "{0{1}}", "{0:X}",
    };
    for (const auto& format : bad) {
        ErrorCapture capture;
        // Both branches are doubles, so D2 and X fail because those specs accept integers only.
        // The other formats fail on their braces, index, width or spec.
        EXPECT_EQ(eng::Format(format, format.starts_with("x") || format == "{0:X}" ? 1.5 : 7.0), format);
        EXPECT_EQ(capture.errors.size(), 1u) << format;
        if (!capture.errors.empty()) {
            // The message must quote the format, so that the faulty call can be found from the
            // log.
            EXPECT_NE(capture.errors[0].find(format), std::string::npos) << capture.errors[0];
        }
    }
    ErrorCapture capture;
    EXPECT_EQ(eng::Format("{0}"), "{0}");
    EXPECT_EQ(capture.errors.size(), 1u);
}

}  // namespace
