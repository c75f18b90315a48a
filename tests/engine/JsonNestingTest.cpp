/*
 * Checks that the search for too deeply nested JSON returns the position of the first value beyond
 * 64 levels, or an empty string when there is none.
 */
#include "engine/JsonNesting.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

std::string Arrays(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// The position of a value inside `count` arrays, each at its first element.
std::string FirstElements(int count) {
    std::string path;
    for (int i = 0; i < count; ++i)
        path += "[0]";
    return path;
}

struct NestingCase {
    const char* name;
    std::string text;
    std::string tooDeep;  // the position reported, empty when the text is fine
    friend void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }
};

class JsonNestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(JsonNestingTest, FindsTheFirstValueNestedTooDeep) {
    // The depth limit is left at its default, which the cases pin at 64.
    EXPECT_EQ(engine::FindJsonNestedDeeperThan(GetParam().text), GetParam().tooDeep);
}

// Objects count as levels too. In UnderKeysAndIndices the outer object, the devices array, its
// second element and the characteristics array make four levels, so 60 of the 70 arrays still fit
// and the 61st is reported. A key that is no plain name appears quoted and escaped in brackets.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonNestingTest,
    ::testing::Values(
        NestingCase{"Flat", R"({"devices": [{"name": "A", "characteristics": ["Left"]}], "frames": []})", ""},
        NestingCase{"AtTheLimit", Arrays(64), ""},
        NestingCase{"OneLevelTooDeep", Arrays(65), FirstElements(64)},
        NestingCase{"UnderKeysAndIndices",
                    R"({"devices": [{"name": "A"}, {"characteristics": [1, )" + Arrays(70) + "]}]}",
                    "devices[1].characteristics[1]" + FirstElements(60)},
        NestingCase{"KeyThatIsNoPlainName", R"({"a b\u001b": )" + Arrays(64) + "}",
                    "[\"a b\\x1b\"]" + FirstElements(63)},
        NestingCase{"HundredThousandLevels", std::string(100000, '['), FirstElements(64)},
        NestingCase{"NotJsonIsLeftToTheParser", "{\"a\": [1, 2", ""}),
    testsupport::CaseName());

}  // namespace
