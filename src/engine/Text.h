#pragma once
#include <string>
#include <string_view>

namespace engine {

// The system's default float text: the shortest form that reads back to the same float. Integral
// values have no decimal point; exponent form ("1E-05", "1E+20") below 1e-4 and from 1e15 on;
// "NaN", "Infinity", "-Infinity".
std::string FormatFloat(float value);
std::string FormatBool(bool value);
// Fixed point with the given number of decimals, halves rounded away from zero on the exact value.
std::string FormatFixed(double value, int decimals);
// Thousands separated by ",", no decimals.
std::string FormatN0(double value);
// At least `digits` digits, the sign in front: (123, 6) -> "000123", (-123, 6) -> "-000123".
std::string FormatZeroPadded(long long value, int digits);
// Two digits at least: 5 -> "05", -5 -> "-05", 123 -> "123".
std::string FormatTwoDigits(int value);

// Blanks may surround the number, one sign may lead it; anything else fails with out = 0.
bool TryParseInt(std::string_view text, int& out);
// As TryParseInt, with '.' decimals, an exponent, "NaN" and "Infinity". Out of range reads as
// infinity or zero.
bool TryParseFloat(std::string_view text, float& out);

std::string ToLower(std::string_view text);

// UTF-8 text counted in characters (code points): the number of characters, and the byte offset
// where a character begins (the end of the text for a count at or past it, the start below 0).
int Utf8Length(std::string_view text);
size_t Utf8Offset(std::string_view text, int character);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);

// Text from outside made safe to print on a terminal: control characters (C0, DEL and C1), bytes
// that are not UTF-8 and the backslash become escapes ("\n", "\t", "\r", "\\", "\x1b", "\u009b");
// everything else passes as it is. At most `maxBytes` bytes of the input are shown; a longer text
// ends in "...".
std::string EscapeForTerminal(std::string_view text, size_t maxBytes = std::string_view::npos);

}  // namespace engine
