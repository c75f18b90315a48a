#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

namespace testsupport {

// Free text as a test name (letters, digits and '_' only): words joined with their first letter
// upper-cased, '-' read as "Minus", '.' as '_'. "at -1.5 m" -> "AtMinus1_5M".
inline std::string TestName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) {
            name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
            wordStart = false;
        } else if (ch == '-') {
            name += "Minus";
            wordStart = true;
        } else if (ch == '.' || ch == '_') {
            name += '_';
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name.empty() ? "Unnamed" : name;
}

// A number as a test name: the shortest text that reads back as the same float. 0.5f -> "0_5",
// -1e-38f -> "Minus1eMinus38", NaN -> "Nan".
inline std::string NumberName(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return TestName(std::string_view(text, static_cast<size_t>(end - text)));
}

// The name generator of a table whose cases carry a `name`.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return TestName(info.param.name);
    }
};

}  // namespace testsupport
