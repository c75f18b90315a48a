/*
 * Pins the exact text produced by the number formatters, the inputs accepted by the parsers, and
 * the basic string searches. Most tests walk a local table of cases and print the failing input.
 * The formatters and parsers are tied together by a round trip, in which a float's text must read
 * back to the identical value.
 */
#include "engine/Text.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The text has just enough digits to identify the float, so 1/3 needs eight: 0.33333334. Plain
// notation runs from 0.0001 up to 1e14; 1e-05 and 1e15 switch to an exponent with a sign and at
// least two digits. 0.1f + 0.2f prints "0.3" because in float the sum is the same value as 0.3f.
TEST(TextFormatTest, FloatIsShortestRoundTrip) {
    struct Case {
        float value;
        const char* text;
    };
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (Case c : {Case{1.5f, "1.5"},
                   Case{0.1f, "0.1"},
                   Case{2.0f, "2"},
                   Case{0.0f, "0"},
                   Case{-0.0f, "-0"},
                   Case{-3.25f, "-3.25"},
                   Case{100.0f, "100"},
                   Case{-60.0f, "-60"},
                   Case{123456.7f, "123456.7"},
                   Case{16777216.0f, "16777216"},
                   Case{0.0001f, "0.0001"},
                   Case{0.00012345f, "0.00012345"},
                   Case{1e-05f, "1E-05"},
                   Case{1.5e-7f, "1.5E-07"},
                   Case{1e14f, "100000000000000"},
                   Case{1e15f, "1E+15"},
                   Case{1e20f, "1E+20"},
                   Case{3.4028235e38f, "3.4028235E+38"},
                   Case{1e-45f, "1E-45"},
                   Case{0.3f, "0.3"},
                   Case{0.1f + 0.2f, "0.3"},
                   Case{1.0f / 3.0f, "0.33333334"},
                   Case{inf, "Infinity"},
                   Case{-inf, "-Infinity"},
                   Case{std::numeric_limits<float>::quiet_NaN(), "NaN"}}) {
        EXPECT_EQ(FormatFloat(c.value), c.text);
    }
}

TEST(TextFormatTest, FloatTextReadsBackToTheSameFloat) {
    for (float value : {0.1f, 1.0f / 3.0f, 12345.678f, 7.0e-6f, 9.87654e17f, -2.5e-30f}) {
        float back = 0.0f;
        // ASSERT stops here on a failed parse, since comparing back would then mean nothing.
        ASSERT_TRUE(TryParseFloat(FormatFloat(value), back)) << FormatFloat(value);
        // Exact equality is intended: a tolerance would hide a lost digit.
        EXPECT_EQ(back, value) << FormatFloat(value);
    }
}

TEST(TextFormatTest, Bool) {
    EXPECT_EQ(FormatBool(true), "True");
    EXPECT_EQ(FormatBool(false), "False");
}

// Rounding works on the exact binary value, and only true ties go away from zero. 0.125 is stored
// exactly, so two decimals give 0.13, but 2.675 is stored slightly below itself and gives 2.67.
// Likewise 9.995 gives 9.99, while 1.35 is stored slightly above and gives 1.4. A printf that
// rounds ties to even would turn 2.5 into 2, not 3.
TEST(TextFormatTest, FixedRoundsHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // A small negative value keeps its sign after rounding, as -0.001 gives "-0.00", and a decimal
    // count of -1 acts like 0.
    for (Case c : {Case{2.5, 0, "3"},
                   Case{3.5, 0, "4"},
                   Case{-2.5, 0, "-3"},
                   Case{0.5, 0, "1"},
                   Case{0.125, 2, "0.13"},
                   Case{-0.125, 2, "-0.13"},
                   Case{9.995, 2, "9.99"},
                   Case{9.9951, 2, "10.00"},
                   Case{99.5, 0, "100"},
                   Case{1.25, 1, "1.3"},
                   Case{1.35, 1, "1.4"},
                   Case{2.675, 2, "2.67"},
                   Case{12.0, 2, "12.00"},
                   Case{3.14159, 1, "3.1"},
                   Case{0.25, 1, "0.3"},
                   Case{static_cast<double>(0.125f), 2, "0.13"},
                   Case{1234567.891, 1, "1234567.9"},
                   Case{-0.001, 2, "-0.00"},
                   Case{0.001, 2, "0.00"},
                   Case{7.0, -1, "7"}}) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;
    }
    // Non-finite values ignore the decimal count and use the same words as FormatFloat.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 1), "-Infinity");
}

TEST(TextFormatTest, N0GroupsThousands) {
    struct Case {
        double value;
        const char* text;
    };
    // Grouping has to follow rounding: 999999.5 rounds to 1000000, gaining a digit and with it a
    // second comma. The sign takes no part in the grouping, as in "-1,234".
    for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567.5, "1,234,568"},
                   Case{-1234.4, "-1,234"}, Case{100000, "100,000"}, Case{999999.5, "1,000,000"}}) {
        EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
    }
}

TEST(TextFormatTest, ZeroPaddedAndTwoDigits) {
    EXPECT_EQ(FormatZeroPadded(123, 6), "000123");
    // The width counts digits and not the sign, so -123 at width 6 takes seven characters. Longer
    // numbers are never cut.
    EXPECT_EQ(FormatZeroPadded(-123, 6), "-000123");
    EXPECT_EQ(FormatZeroPadded(1234567, 6), "1234567");
    EXPECT_EQ(FormatZeroPadded(0, 6), "000000");
    // The smallest long long has no positive counterpart in its own type, so simply negating it to
    // get the digits would overflow.
    EXPECT_EQ(FormatZeroPadded(std::numeric_limits<long long>::min(), 6), "-9223372036854775808");
    EXPECT_EQ(FormatTwoDigits(5), "05");
    EXPECT_EQ(FormatTwoDigits(0), "00");
    EXPECT_EQ(FormatTwoDigits(123), "123");
    EXPECT_EQ(FormatTwoDigits(-5), "-05");
}

TEST(TextParseTest, IntIsLenientAboutBlanksOnly) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Blanks are allowed around the number but not inside it, and at most one sign is accepted.
    // Leading zeros stay decimal, so "007" is 7. The values one past either int limit fail; they
    // neither wrap nor clamp.
    for (Case c : {Case{"42", true, 42}, Case{"  42 ", true, 42}, Case{"\t-17\n", true, -17},
                   Case{"+8", true, 8}, Case{"007", true, 7}, Case{"2147483647", true, 2147483647},
                   Case{"-2147483648", true, std::numeric_limits<int>::min()}, Case{"2147483648", false, 0},
                   Case{"-2147483649", false, 0}, Case{"99999999999999999999", false, 0}, Case{"", false, 0},
                   Case{"   ", false, 0}, Case{"-", false, 0}, Case{"4 2", false, 0}, Case{"1.5", false, 0},
                   Case{"12a", false, 0}, Case{"+-3", false, 0}, Case{"0x10", false, 0}}) {
        // No case expects -99, so a parser that fails without writing its output is caught:
        // failure must set 0.
        int value = -99;
        EXPECT_EQ(TryParseInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(TextParseTest, FloatUsesInvariantForms) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Out-of-range input succeeds here, unlike with ints: 1e50 becomes infinity and 1e-50 becomes
    // 0. A zero mantissa stays 0 whatever the exponent. Digits may be missing on one side of the
    // point but not on both, and an exponent mark needs digits before and after it. Of the
    // infinity spellings, "Infinity" is accepted and "inf" is not.
    for (Case c :
         {Case{"1.5", true, 1.5f},       Case{" -0.25\t", true, -0.25f},   Case{"+3", true, 3.0f},
          Case{".5", true, 0.5f},        Case{"5.", true, 5.0f},           Case{"1e3", true, 1000.0f},
          Case{"2.5E-2", true, 0.025f},  Case{"1E+05", true, 1e5f},        Case{"Infinity", true, inf},
          Case{"-Infinity", true, -inf}, Case{"1e50", true, inf},          Case{"-1e50", true, -inf},
          Case{"1e-50", true, 0.0f},     Case{"0.0000e99999", true, 0.0f}, Case{"", false, 0.0f},
          Case{".", false, 0.0f},        Case{"1,5", false, 0.0f},         Case{"1e", false, 0.0f},
          Case{"e5", false, 0.0f},       Case{"1.2.3", false, 0.0f},       Case{"1 .5", false, 0.0f},
          Case{"inf", false, 0.0f},      Case{"--1", false, 0.0f},         Case{"0x1p3", false, 0.0f}}) {
        // Starts at a value no case expects, so a failed parse must be seen to write 0.
        float value = -99.0f;
        EXPECT_EQ(TryParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    float value = 0.0f;
    // Kept out of the table because NaN compares unequal to itself, so EXPECT_EQ could never pass.
    EXPECT_TRUE(TryParseFloat("NaN", value));
    EXPECT_TRUE(std::isnan(value));
}

TEST(TextStringTest, LowerAndSearches) {
    EXPECT_EQ(ToLower("LeftController/Grabber 42"), "leftcontroller/grabber 42");
    EXPECT_TRUE(StartsWith("RingHelper", "Ring"));
    // A prefix longer than the text is simply no match and must not be compared past the text's
    // end.
    EXPECT_FALSE(StartsWith("Ring", "RingHelper"));
    EXPECT_TRUE(EndsWith("Arrow2", "2"));
    EXPECT_FALSE(EndsWith("Arrow2", "arrow2"));
    EXPECT_TRUE(Contains("MainCamera", "Cam"));
    // The searches respect case; a caller wanting otherwise can pass both sides through ToLower
    // first.
    EXPECT_FALSE(Contains("MainCamera", "cam"));
    EXPECT_TRUE(StartsWith("anything", ""));
}

}  // namespace
}  // namespace engine
