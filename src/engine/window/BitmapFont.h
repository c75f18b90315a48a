#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The window's built-in font: 5 x 7 pixel glyphs for printable ASCII and the degree sign; every
// other character shows as a box.
class BitmapFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    // Slots of the glyph table: ASCII codes 32..126, then these two.
    static constexpr int kDegreeSlot = 127;
    static constexpr int kBoxSlot = 0;

    // The slot of each character of UTF-8 text, in order (a broken sequence is one box).
    static std::vector<int> Slots(std::string_view utf8);
    // The glyph's columns, left to right; bit 0 is the top row.
    static const std::array<uint8_t, kGlyphWidth>& Glyph(int slot);
    static bool PixelSet(int slot, int column, int row);
    // Text with the rich-text tags <b>, <i>, <size=..> and <color=..> (and their ends) taken out.
    static std::string WithoutRichTextTags(std::string_view text);
};

}  // namespace engine
