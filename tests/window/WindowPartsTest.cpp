/*
 * Checks the parts of the window code that can be tried without an open window: the key and mouse
 * button map, the projection against the camera's own, the font's glyphs and text clean-up, and
 * PNG files; the last test checks that opening without a display fails with a message. The key and
 * projection tests run once for each row of a table, the others stand alone. Opening a window and
 * reading or writing a picture return a text that is empty on success, so those tests compare with
 * an empty string.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/window/BitmapFont.h"
#include "engine/window/KeyMap.h"
#include "engine/window/PngFile.h"
#include "engine/window/ViewProjection.h"
#include "engine/window/Window.h"
#include "support/CaseNames.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

// ---------------------------------------------------------------- keys

struct KeyCase {
    std::string name;
    int32_t symbol;
    KeyCode key;
    // googletest finds this by the argument's type and prints the name instead of the raw bytes of
    // the struct.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, WindowKeysBecomeEngineKeys) {
    EXPECT_EQ(KeyFromWindowSymbol(GetParam().symbol), GetParam().key);
}

// Both Enter keys end in Return, while left and right Shift, Ctrl and Alt stay apart. Keys without
// a counterpart come out as None.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    ::testing::Values(
        KeyCase{"a", SDLK_a, KeyCode::A}, KeyCase{"z", SDLK_z, KeyCode::Z}, KeyCase{"w", SDLK_w, KeyCode::W},
        KeyCase{"0", SDLK_0, KeyCode::Alpha0}, KeyCase{"9", SDLK_9, KeyCode::Alpha9},
        KeyCase{"escape", SDLK_ESCAPE, KeyCode::Escape}, KeyCase{"space", SDLK_SPACE, KeyCode::Space},
        KeyCase{"return", SDLK_RETURN, KeyCode::Return},
        KeyCase{"keypad enter", SDLK_KP_ENTER, KeyCode::Return},
        KeyCase{"backspace", SDLK_BACKSPACE, KeyCode::Backspace}, KeyCase{"tab", SDLK_TAB, KeyCode::Tab},
        KeyCase{"up", SDLK_UP, KeyCode::UpArrow}, KeyCase{"down", SDLK_DOWN, KeyCode::DownArrow},
        KeyCase{"left", SDLK_LEFT, KeyCode::LeftArrow}, KeyCase{"right", SDLK_RIGHT, KeyCode::RightArrow},
        KeyCase{"left shift", SDLK_LSHIFT, KeyCode::LeftShift},
        KeyCase{"right shift", SDLK_RSHIFT, KeyCode::RightShift},
        KeyCase{"left ctrl", SDLK_LCTRL, KeyCode::LeftControl},
        KeyCase{"right ctrl", SDLK_RCTRL, KeyCode::RightControl},
        KeyCase{"left alt", SDLK_LALT, KeyCode::LeftAlt}, KeyCase{"right alt", SDLK_RALT, KeyCode::RightAlt},
        KeyCase{"f1 unknown", SDLK_F1, KeyCode::None}, KeyCase{"keypad 1 unknown", SDLK_KP_1, KeyCode::None},
        KeyCase{"unknown symbol", SDLK_UNKNOWN, KeyCode::None}),
    testsupport::CaseName{});

TEST(KeyMap, EveryEngineKeyHasAWindowKeyAndMouseButtonsMapToThree) {
    std::vector<bool> reached(static_cast<size_t>(KeyCode::Count), false);
    // SDL uses character codes for keys such as letters, digits, Tab and Escape, so this range
    // covers them. Unknown symbols only mark the slot of None.
    for (int32_t symbol = 0; symbol < 512; ++symbol)
        reached[static_cast<size_t>(KeyFromWindowSymbol(symbol))] = true;
    // Arrows and modifiers have bit 30 set in SDL, far outside the loop above, so they are listed
    // by hand. A new engine key of this kind has to be added here.
    for (int32_t symbol : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL,
                           SDLK_RCTRL, SDLK_LALT, SDLK_RALT})
        reached[static_cast<size_t>(KeyFromWindowSymbol(symbol))] = true;
    for (int key = 1; key < static_cast<int>(KeyCode::Count); ++key)
        EXPECT_TRUE(reached[static_cast<size_t>(key)]) << KeyControlName(static_cast<KeyCode>(key));
    // SDL numbers left, middle and right as 1, 2 and 3; the engine puts right before middle, and a
    // side button gives -1.
    EXPECT_EQ(MouseButtonFromWindowButton(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(MouseButtonFromWindowButton(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(MouseButtonFromWindowButton(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(MouseButtonFromWindowButton(SDL_BUTTON_X1), -1);
}

// ---------------------------------------------------------------- projection

struct PointCase {
    std::string name;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 point;
    friend void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }
};

class ViewProjectionTest : public ::testing::TestWithParam<PointCase> {};

// Compares two ways to a pixel: the camera's own, and the matrix followed by ClipToPixel. A change
// to one must be matched in the other.
TEST_P(ViewProjectionTest, PointsLandOnThePixelsTheCameraNames) {
    World world;
    auto& object = world.CreateGameObject("Camera");
    object.transform().SetPosition(GetParam().cameraPosition);
    object.transform().SetEulerAngles(GetParam().cameraEuler);
    auto& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 70.0f;
    // The same rectangle goes to ClipToPixel below; a point straight ahead lands in its middle, at
    // 640, 360.
    camera.pixelRect = Rect{0.0f, 0.0f, 1280.0f, 720.0f};
    const Vector3 expected = camera.WorldToScreenPoint(GetParam().point);
    const Vector4 clip = ViewProjection(camera) * Vector4(GetParam().point, 1.0f);
    const Vector2 pixel = ClipToPixel(clip, 0.0f, 0.0f, 1280.0f, 720.0f);
    EXPECT_NEAR(pixel.x, expected.x, 1e-2f);
    EXPECT_NEAR(pixel.y, expected.y, 1e-2f);
    EXPECT_NEAR(clip.w, expected.z, 1e-4f);  // the distance along the view axis
    const float depth = clip.z / clip.w;
    // Only points between the two planes have a depth within OpenGL's -1 to 1, so others are left
    // unchecked.
    if (expected.z > camera.nearClipPlane && expected.z < camera.farClipPlane) {
        EXPECT_GT(depth, -1.0f);
        EXPECT_LT(depth, 1.0f);
    }
}

// The rows go from a camera at rest to one moved, turned and pitched, so a failure hints at which
// part of the transform is off. In the turned row the camera looks along +x, so the point at x = 5
// is 5 ahead.
INSTANTIATE_TEST_SUITE_P(
    Points, ViewProjectionTest,
    ::testing::Values(PointCase{"straight ahead", Vector3(0.0f), Vector3(0.0f), Vector3(0.0f, 0.0f, 5.0f)},
                      PointCase{"up and right", Vector3(0.0f), Vector3(0.0f), Vector3(1.0f, 0.5f, 4.0f)},
                      PointCase{"down and left", Vector3(0.0f), Vector3(0.0f), Vector3(-2.0f, -1.0f, 6.0f)},
                      PointCase{"moved camera", Vector3(3.0f, 1.6f, -2.0f), Vector3(0.0f),
                                Vector3(3.5f, 1.0f, 3.0f)},
                      PointCase{"turned camera", Vector3(0.0f, 1.6f, 0.0f), Vector3(0.0f, 90.0f, 0.0f),
                                Vector3(5.0f, 2.0f, 1.0f)},
                      PointCase{"pitched camera", Vector3(0.0f, 1.6f, 0.0f), Vector3(20.0f, -30.0f, 0.0f),
                                Vector3(-2.0f, 0.0f, 4.0f)},
                      PointCase{"far away", Vector3(0.0f), Vector3(0.0f), Vector3(10.0f, -5.0f, 900.0f)}),
    testsupport::CaseName{});

// ---------------------------------------------------------------- font

TEST(BitmapFont, PrintableAsciiAndTheDegreeSignHaveGlyphsAndTheRestIsABox) {
    EXPECT_EQ(BitmapFont::Slots("Az 9"), (std::vector<int>{'A', 'z', ' ', '9'}));
    // The two bytes C2 B0 are the degree sign in UTF-8 and make one slot.
    EXPECT_EQ(BitmapFont::Slots("12\xC2\xB0"), (std::vector<int>{'1', '2', BitmapFont::kDegreeSlot}));
    // An accented letter, an emoji, a control character and a broken sequence are one box each.
    EXPECT_EQ(BitmapFont::Slots("\xC3\xA9\xF0\x9F\x98\x80\t\xC3"),
              (std::vector<int>{BitmapFont::kBoxSlot, BitmapFont::kBoxSlot, BitmapFont::kBoxSlot,
                                BitmapFont::kBoxSlot}));
    int lit = 0;
    for (int c = 0; c < BitmapFont::kGlyphWidth; ++c)
        for (int r = 0; r < BitmapFont::kGlyphHeight; ++r)
            lit += BitmapFont::PixelSet(' ', c, r) ? 1 : 0;
    EXPECT_EQ(lit, 0);
    // 33 to 126 are the printable ASCII characters without the space, whose glyph was just found
    // empty.
    for (int slot = 33; slot <= 126; ++slot) {
        bool any = false;
        for (int c = 0; c < BitmapFont::kGlyphWidth; ++c)
            for (int r = 0; r < BitmapFont::kGlyphHeight; ++r)
                any = any || BitmapFont::PixelSet(slot, c, r);
        EXPECT_TRUE(any) << static_cast<char>(slot);
    }
    EXPECT_NE(BitmapFont::Glyph('O'), BitmapFont::Glyph('0'));
    EXPECT_FALSE(BitmapFont::PixelSet('A', 5, 0));  // outside the glyph
}

TEST(BitmapFont, RichTextTagsAreTakenOutAndOtherAngleBracketsKept) {
    EXPECT_EQ(BitmapFont::WithoutRichTextTags("<b>Score</b>: <color=#ff0000>12</color> <size=20>x</size>"),
              "Score: 12 x");
    // Only known tags are taken out: a lone bracket or an unknown name in brackets stays as text.
    EXPECT_EQ(BitmapFont::WithoutRichTextTags("a < b > c <i>d</i> <unknown>"), "a < b > c d <unknown>");
}

// ---------------------------------------------------------------- screenshots and opening

RgbaImage Checker(int width, int height) {
    // The colours depend on the place, so swapped rows, columns or channels show up. Red holds up
    // to x = 12 and green up to y = 8 before the byte wraps around.
    RgbaImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Four bytes a pixel, row after row from the top: in an image 7 wide, pixel (2, 1)
            // starts at byte (7 + 2) * 4 = 36.
            uint8_t* p = &image.pixels[static_cast<size_t>((y * width + x) * 4)];
            p[0] = static_cast<uint8_t>(x * 20);
            p[1] = static_cast<uint8_t>(y * 30);
            p[2] = (x + y) % 2 ? 255 : 0;
            p[3] = 255;
        }
    return image;
}

TEST(PngFile, WritesAsideAndReadsBackTheSamePixels) {
    testsupport::TempDirectory dir("torvik-png");
    const auto file = dir.path() / "shot.png";
    // Width and height differ so that mixing them up cannot pass.
    const RgbaImage image = Checker(7, 5);
    ASSERT_EQ(WritePng(file, image), "");
    RgbaImage back;
    ASSERT_EQ(ReadPng(file, back), "");
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, image.pixels);
    // Pixel (1, 0) has red 20 = 0x14, green 0, blue 255 as 1 + 0 is odd, and alpha 255, packed
    // with red on top.
    EXPECT_EQ(back.At(1, 0), 0x1400FFFFu);
    // Only the picture is left in the folder: the file written aside was renamed over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PngFile, ProblemsAreReportedAndLeaveNothing) {
    testsupport::TempDirectory dir("torvik-png");
    EXPECT_NE(WritePng(dir.path() / "missing" / "shot.png", Checker(2, 2)), "");
    EXPECT_NE(WritePng(dir.path() / "empty.png", RgbaImage{}), "");
    // 4 by 4 pixels need 64 bytes; with only 3 the writer has to refuse instead of reading past
    // the end.
    EXPECT_NE(WritePng(dir.path() / "short.png", RgbaImage{4, 4, std::vector<uint8_t>(3)}), "");
    // The failed writes may leave neither a picture, nor a half-written file, nor the missing
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
    RgbaImage back;
    EXPECT_NE(ReadPng(dir.path() / "nothing.png", back), "");
}

TEST(WindowOpening, WithoutADisplayItFailsClearly) {
    // Set before Open, as SDL chooses its video driver when it starts: naming x11 keeps it from
    // trying another, and the display name leads nowhere. The changes last for the rest of the
    // process, so a test run later in it finds no display either.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", ":nowhere", 1);
    unsetenv("WAYLAND_DISPLAY");
    World world;
    Window& window = world.Service<Window>();
    const std::string problem = window.Open();
    EXPECT_NE(problem, "");
    EXPECT_NE(problem.find("cannot open a window"), std::string::npos) << problem;
    EXPECT_FALSE(window.isOpen());
    window.PollEvents();  // a closed window does nothing
    // Stepping a world whose window did not open has to work too.
    world.Step(0.02f);
    EXPECT_NE(window.SaveScreenshot("never.png"), "");
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

}  // namespace
}  // namespace engine
