/*
 * Checks the text escaping that keeps control characters and malformed bytes from reaching a
 * terminal raw. Each EscapeCase gives an input, a byte limit and the exact text expected, and one
 * parameterised test compares them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Text.h"
#include "support/CaseNames.h"

namespace {

struct EscapeCase {
    const char* name;
    // A std::string and not a char pointer, so that NulAndDelete can hold a NUL; that case passes
    // the length 4 explicitly because the literal would otherwise end at the NUL.
    std::string input;
    // Limits the text kept, not counting the "..." added after a cut: 100 characters with limit 10
    // give 13 bytes. In "ab日本" with limit 4, 日 would occupy bytes 3 to 5, so it is dropped whole
    // and "ab..." remains.
    size_t maxBytes;
    std::string shown;
    friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

class EscapeForTerminalTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeForTerminalTest, ShowsTextWithoutAnythingATerminalWouldAct) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(engine::EscapeForTerminal(c.input, c.maxBytes), c.shown);
}

// npos is the largest size_t, so no input reaches the limit.
constexpr size_t kAll = std::string::npos;

// Some literals are split because a hex escape takes in every hex digit that follows: "\x9b31m"
// would be read as one oversized escape. Malformed UTF-8 is escaped byte by byte, while a valid C1
// control is shown by its code point. Backslashes are doubled so that real ones cannot be mistaken
// for escapes.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeForTerminalTest,
    ::testing::Values(EscapeCase{"PlainText", "SceneCombatArena /tmp/a b.json", kAll,
                                 "SceneCombatArena /tmp/a b.json"},
                      EscapeCase{"Utf8Passes", "Åse 日本語 🥋", kAll, "Åse 日本語 🥋"},
                      EscapeCase{"Escape", "\x1b[2Jgone", kAll, "\\x1b[2Jgone"},
                      EscapeCase{"LineBreaksAndTabs", "a\nb\r\tc", kAll, "a\\nb\\r\\tc"},
                      EscapeCase{"NulAndDelete", std::string("a\0b\x7f", 4), kAll, "a\\x00b\\x7f"},
                      EscapeCase{"C1Control",
                                 "a\xc2\x9b"
                                 "31m",
                                 kAll, "a\\u009b31m"},
                      EscapeCase{"NoBreakSpaceIsNoControl",
                                 "a\xc2\xa0"
                                 "b",
                                 kAll,
                                 "a\xc2\xa0"
                                 "b"},
                      EscapeCase{"Backslash", "C:\\dir", kAll, "C:\\\\dir"},
                      EscapeCase{"InvalidBytes", "\xff\xfe", kAll, "\\xff\\xfe"},
                      EscapeCase{"Overlong", "\xc0\xaf", kAll, "\\xc0\\xaf"},
                      EscapeCase{"Surrogate", "\xed\xa0\x80", kAll, "\\xed\\xa0\\x80"},
                      EscapeCase{"TruncatedSequence", "ab\xe6\x97", kAll, "ab\\xe6\\x97"},
                      EscapeCase{"CutLongText", std::string(100, 'x'), 10, std::string(10, 'x') + "..."},
                      EscapeCase{"CutNeverSplitsACharacter", "ab日本", 4, "ab..."},
                      EscapeCase{"ShortTextIsNotCut", "abc", 3, "abc"}),
    testsupport::CaseName());

}  // namespace
