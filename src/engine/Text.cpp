/*
 * Turns numbers into text and back independently of the locale, and holds small helpers for ASCII
 * and UTF-8 text. Default float text is split into sign, digits and decimal exponent, from which
 * the plain or the exponent form is assembled; fixed-point text comes from fmt, with exact ties
 * handled apart. The parsers trim blanks, take off one sign, check the remaining characters and
 * then convert; they clear the output first, so a failed parse leaves 0. The functions share no
 * mutable state and need no order of calls.
 */
#include "engine/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

// A finite float taken apart: 123.5 is digits "1235" with exponent 2, and zero is the single digit
// "0" with exponent 0. The digits are never empty, which ExponentForm relies on when it reads the
// first one.
struct ScientificDigits {
    bool negative = false;
    std::string digits;  // significant digits, no point
    int exponent = 0;    // of the first digit
};

// Needs a finite value: "inf" and "nan" have no 'e' to split at, so FormatFloat filters them out
// first. Without a precision argument to_chars writes the fewest digits that read back to the same
// float.
ScientificDigits ShortestDigits(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    ScientificDigits result;
    if (!text.empty() && text.front() == '-') {
        result.negative = true;
        text.remove_prefix(1);
    }
    size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') result.digits.push_back(c);
    }
    // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for it to
    // read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    result.exponent);
    return result;
}

// The exponent gets at least two digits and always a sign: digits "15" with exponent 20 give
// "1.5E+20", and "1" with -5 gives "1E-05".
std::string ExponentForm(const ScientificDigits& number) {
    std::string text(number.negative ? "-" : "");
    text += number.digits.front();
    if (number.digits.size() > 1) {
        text += '.';
        text.append(number.digits, 1, std::string::npos);
    }
    text += number.exponent < 0 ? "E-" : "E+";
    text += fmt::format("{:02d}", std::abs(number.exponent));
    return text;
}

std::string PlainForm(const ScientificDigits& number) {
    std::string text(number.negative ? "-" : "");
    const std::string& digits = number.digits;
    // A negative exponent means zeros between the point and the first digit, one fewer than its
    // size: "15" with exponent -3 becomes "0.0015".
    if (number.exponent < 0) {
        return text + "0." + std::string(static_cast<size_t>(-number.exponent - 1), '0') + digits;
    }
    // The exponent counts from the first digit, so exponent 2 means three integer digits. "1235"
    // is then cut into "123.5", while "12" with exponent 3 is filled up with zeros to "1200".
    size_t integerDigits = static_cast<size_t>(number.exponent) + 1;
    if (digits.size() <= integerDigits)
        return text + digits + std::string(integerDigits - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

std::string NonFiniteText(double value) {
    // NaN has to be tested first, because it compares false with 0 and would otherwise come out as
    // "Infinity".
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// True when |value| lies exactly halfway between two multiples of 10^-decimals: it is then an odd
// multiple of 2^-(decimals+1).
bool IsExactHalf(double magnitude, int decimals) {
    // Scaling by a power of two is exact, so no rounding can fake a tie. For 0.125 and 2 decimals
    // the result is 0.125 * 8 = 1, which is odd and therefore a tie; 0.25 gives 2, which is not. A
    // value so large that the scaling overflows is reported as no tie.
    double scaled = std::ldexp(magnitude, decimals + 1);
    return std::isfinite(scaled) && scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0;
}

// Adds one unit in the last place of a decimal string of digits and at most one point.
void IncrementDecimal(std::string& text) {
    // Carries from right to left and steps over the point: "0.19" becomes "0.20". When all digits
    // were 9 the loop runs out and a new leading 1 is needed, so "9.9" becomes "10.0".
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(text.begin(), '1');
}

std::string FixedMagnitude(double magnitude, int decimals) {
    // fmt rounds exact ties to even; the system's format rounds them away from zero.
    if (!IsExactHalf(magnitude, decimals)) return fmt::format("{:.{}f}", magnitude, decimals);
    // With one more decimal a tie is written exactly and ends in 5. Dropping that 5 truncates, and
    // the increment then rounds up: 0.125 with 2 decimals goes "0.125", "0.12", "0.13".
    std::string text = fmt::format("{:.{}f}", magnitude, decimals + 1);
    text.pop_back();
    // With 0 decimals the point is left at the end after the 5 is gone: "2.5" becomes "2." and
    // then "2", before it is raised to "3".
    if (text.back() == '.') text.pop_back();
    IncrementDecimal(text);
    return text;
}

// Returns a view into the caller's text, without a copy. Text of nothing but blanks gives an empty
// view, and past that check a last non-blank is sure to exist.
std::string_view TrimBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return ToLower(a) == ToLower(b);
}

// Digits with at most one point (at least one digit), then an optional exponent.
// The length of the valid UTF-8 sequence at the start of `text`, or 0 when there is none.
size_t Utf8SequenceLength(std::string_view text) {
    // The first byte is read unchecked, so the text must not be empty. The cast to unsigned keeps
    // bytes from 0x80 on from turning negative in the comparisons.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t point = 0;
    if (lead < 0x80) return 1;
    // 0xc0 and 0xc1 are left out because they could only begin overlong forms of ASCII; leads
    // above 0xf4 would pass U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        point = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        point = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        // Each continuation byte adds six bits: c3 a9 starts with 0x03 and ends as 0xe9.
        point = (point << 6) | (byte(i) & 0x3f);
    }
    // Indexed by the sequence length, this is the lowest code point that needs so many bytes. It
    // rejects overlong forms such as e0 80 80, which decodes to 0, below 0x800. Surrogates are not
    // valid in UTF-8 either.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return 0;
    return length;
}

void AppendEscapedByte(std::string& out, unsigned char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\r':
            out += "\\r";
            return;
        // The backslash is doubled so that a literal "\n" in the input can be told apart from an
        // escaped line feed.
        case '\\':
            out += "\\\\";
            return;
        default:
            out += fmt::format("\\x{:02x}", c);
    }
}

// Accepts digits with at most one point and at least one digit, then an optional exponent: "1.",
// ".5" and "2e-3" pass, "." and "1e" do not. Signs are refused because TryParseFloat has already
// removed the one allowed. The check also keeps out words such as "inf", which from_chars would
// take.
bool IsDecimalNumber(std::string_view text) {
    size_t i = 0;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i > exponentStart && i == text.size();
}

// Whether a decimal number that does not fit a float is too large (rather than too small).
bool IsBeyondFloatRange(std::string_view text) {
    // Finds how many integer digits the value has once the exponent is applied; a positive count
    // means it was too large. "1e39" gives 1 - 0 + 39 = 40, and "0.001e-50" gives 1 - 3 - 50 =
    // -52. The text must have passed IsDecimalNumber, and the answer only has meaning for numbers
    // outside the float range.
    size_t exponentAt = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, exponentAt);
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = text.substr(exponentAt + 1);
        bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        // The cap keeps a very long exponent from overflowing while its sign still decides the
        // result.
        for (char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    size_t point = mantissa.find('.');
    long long integerDigits =
        static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
    size_t firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string_view::npos) return false;
    long long position = static_cast<long long>(firstSignificant);
    // The point takes up a place in the text but is not a digit, so it is not counted.
    if (point != std::string_view::npos && firstSignificant > point) --position;
    return integerDigits - position + exponent > 0;
}

}  // namespace

std::string FormatFloat(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    ScientificDigits number = ShortestDigits(value);
    // Exponents from -4 to 14 use the plain form: 0.0001 prints as "0.0001", the next power of ten
    // down as "1E-05".
    if (number.exponent < -4 || number.exponent >= 15) return ExponentForm(number);
    return PlainForm(number);
}

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (decimals < 0) decimals = 0;
    // A negative value that rounds to zero keeps its sign ("-0.00"), as the current .NET runtime
    // prints it.
    std::string text = std::signbit(value) ? "-" : "";
    // Rounding works on the magnitude, so both signs round alike: -0.125 with 2 decimals gives
    // "-0.13".
    text += FixedMagnitude(std::fabs(value), decimals);
    return text;
}

std::string FormatN0(double value) {
    std::string text = FormatFixed(value, 0);
    // "Infinity" must not get separators.
    if (!std::isfinite(value)) return text;
    size_t firstDigit = text.front() == '-' ? 1 : 0;
    // Goes from the right in steps of three, so earlier insertions do not shift the positions
    // still to come: "1234567" becomes "1234,567", then "1,234,567". Counting from the first digit
    // avoids "-,123".
    for (size_t i = text.size(); i > firstDigit + 3;) {
        i -= 3;
        text.insert(i, 1, ',');
    }
    return text;
}

std::string FormatZeroPadded(long long value, int digits) {
    // Negating in unsigned arithmetic also works for the lowest long long, whose magnitude does
    // not fit the signed type.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return fmt::format("{}{:0{}d}", value < 0 ? "-" : "", magnitude, digits < 1 ? 1 : digits);
}

std::string FormatTwoDigits(int value) {
    return FormatZeroPadded(value, 2);
}

bool TryParseInt(std::string_view text, int& out) {
    out = 0;
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    long long magnitude = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so the long long cannot overflow however long the text is. The
        // bound is one above the largest int because -2147483648 is valid; the same magnitude
        // without a minus is refused below.
        if (magnitude > 2147483648LL) return false;
    }
    long long result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(result);
    return true;
}

bool TryParseFloat(std::string_view text, float& out) {
    out = 0.0f;
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    float magnitude = 0.0f;
    // A sign before "NaN" is accepted and has no effect on the result.
    if (EqualsIgnoringCase(text, "NaN")) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoringCase(text, "Infinity")) {
        magnitude = std::numeric_limits<float>::infinity();
    } else if (IsDecimalNumber(text)) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
        // from_chars reports too large and too small alike and leaves the value unset, so the text
        // itself has to decide between infinity and zero.
        if (ec == std::errc::result_out_of_range) {
            magnitude = IsBeyondFloatRange(text) ? std::numeric_limits<float>::infinity() : 0.0f;
        } else if (ec != std::errc() || end != text.data() + text.size()) {
            return false;
        }
    } else {
        return false;
    }
    out = negative ? -magnitude : magnitude;
    return true;
}

// Changes only ASCII letters. The bytes of multi-byte UTF-8 characters lie outside A to Z and stay
// as they are.
std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

namespace {
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

// Counts the bytes that begin a character, without checking that the sequences are valid.
int Utf8Length(std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

size_t Utf8Offset(std::string_view text, int character) {
    if (character <= 0) return 0;
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        // Compared before counting, so i is the first byte of the wanted character: in "éx"
        // character 1 begins at offset 2.
        if (seen == character) return i;
        ++seen;
    }
    return text.size();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string EscapeForTerminal(std::string_view text, size_t maxBytes) {
    const bool cut = text.size() > maxBytes;
    size_t end = cut ? maxBytes : text.size();
    // A cut never splits a character.
    for (int back = 0; cut && back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80;
         ++back)
        --end;
    std::string_view shown = text.substr(0, end);
    std::string out;
    out.reserve(shown.size());
    while (!shown.empty()) {
        const size_t length = Utf8SequenceLength(shown);
        const auto lead = static_cast<unsigned char>(shown[0]);
        if (length == 1 && lead >= 0x20 && lead != 0x7f && lead != '\\') {
            out += shown[0];
        } else if (length == 2 && lead == 0xc2 && static_cast<unsigned char>(shown[1]) < 0xa0) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(shown[1]));  // C1 control
        } else if (length > 1) {
            out.append(shown.substr(0, length));
        } else {
            AppendEscapedByte(out, lead);
        }
        // An invalid byte has length 0 but must still be consumed, or the loop would not end.
        // Decoding starts afresh at the byte after it.
        shown.remove_prefix(std::max<size_t>(length, 1));
    }
    if (cut) out += "...";
    return out;
}

}  // namespace engine
