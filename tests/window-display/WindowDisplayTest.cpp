/*
 * Draws a small scene through a real SDL window and checks the pixels that come back, then sends
 * keys, mouse and window events through SDL's queue and checks what the world makes of them. The
 * fixture opens the window and builds the scene before each test. A test pushes events or changes
 * the scene, then calls Frame, which polls the queue and steps the world once; only after that do
 * the kept frame and the input state show the change. World points are checked at the pixel where
 * the same camera projects them, so drawing and projection are held against each other.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/LegacyInput.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/PngFile.h"
#include "engine/window/Window.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

constexpr int kWidth = 320, kHeight = 240;
const Color kFloor{0.2f, 0.8f, 0.2f, 1.0f};
const Color kTarget{0.9f, 0.1f, 0.1f, 1.0f};
const Color kSky{0.1f, 0.2f, 0.6f, 1.0f};

// One window over a small unlit scene: a camera 1.5 m up looking along +z, a green floor and a red
// capsule 6 m ahead.
class WindowDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Debug is handed the addresses of two members, so TearDown has to take them back before
        // the fixture is destroyed.
        Debug::SetLogBook(&log, &logFrame);
        window = &world.Service<Window>();
        const std::string problem = window->Open({kWidth, kHeight, "test"});
        // A fatal failure here ends SetUp and the test body is then not run, so the tests can rely
        // on the pointers being set.
        ASSERT_EQ(problem, "");
        window->keepFrames = true;
        auto& eye = world.CreateGameObject("Eye");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0.0f, 1.5f, 0.0f});
        camera = &eye.AddComponent<Camera>();
        camera->backgroundColor = kSky;
        Solid("Floor", Mesh::Cube(), kFloor, {0.0f, -0.05f, 10.0f}, {40.0f, 0.1f, 40.0f});
        target = &Solid("Target", Mesh::Capsule(), kTarget, {0.0f, 1.0f, 6.0f}, Vector3(1.0f));
    }
    void TearDown() override { Debug::SetLogBook(nullptr, nullptr); }

    GameObject& Solid(const char* name, std::shared_ptr<Mesh> mesh, const Color& color, const Vector3& at,
                      const Vector3& scale, Transform* parent = nullptr) {
        auto& object = world.CreateGameObject(name, parent);
        object.transform().SetPosition(at);
        object.transform().SetLocalScale(scale);
        object.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
        auto material = std::make_shared<Material>();
        material->SetColor(color);
        object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        return object;
    }

    // The drawn colour where a world point projects.
    uint32_t PixelAt(const Vector3& world) const {
        // Needs a frame drawn with keepFrames on. Screen y counts from the bottom and rows from
        // the top, so with 240 rows y = 100.4 is cut to 100 and read from row 139.
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const RgbaImage& frame = window->lastFrame();
        return frame.At(static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y));
    }
    // Packs in the order At returns, red in the top byte, with alpha set to 255 whatever the
    // colour says: (0.2, 0.8, 0.2) gives 51, 204, 51 or 0x33CC33FF.
    static uint32_t Packed(const Color& c) {
        const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(v * 255.0f)); };
        return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | 0xFFu;
    }
    // The shifts 8, 16 and 24 pick blue, green and red; alpha is not compared. A difference of 3
    // passes and 4 fails, which leaves room for rounding while drawing.
    static bool Near(uint32_t a, uint32_t b) {
        for (int shift = 8; shift < 32; shift += 8) {
            const int da = static_cast<int>((a >> shift) & 0xFF), db = static_cast<int>((b >> shift) & 0xFF);
            if (std::abs(da - db) > 3) return false;
        }
        return true;
    }
    void Frame() {
        window->PollEvents();
        world.Step(1.0f / 60.0f);
    }
    void Push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        // A fatal failure here leaves only Push; the test that called it goes on.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void Key(SDL_Keycode symbol, bool down, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = symbol;
        event.key.repeat = repeat ? 1 : 0;
        Push(event);
    }
    void WindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        Push(event);
    }

    LogBook log;
    int logFrame = 0;
    World world;
    Window* window = nullptr;
    Camera* camera = nullptr;
    GameObject* target = nullptr;
};

TEST_F(WindowDisplayTest, DrawsTheFloorTheTargetAndTheSkyWhereTheCameraProjectsThem) {
    Frame();
    ASSERT_EQ(window->lastFrame().width, kWidth);
    ASSERT_EQ(window->lastFrame().height, kHeight);
    EXPECT_EQ(camera->pixelRect.width, static_cast<float>(kWidth));
    const RgbaImage& frame = window->lastFrame();
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight - 2), Packed(kFloor)))
        << std::hex << frame.At(kWidth / 2, kHeight - 2);
    EXPECT_TRUE(Near(frame.At(kWidth / 2, 1), Packed(kSky))) << std::hex << frame.At(kWidth / 2, 1);
    EXPECT_TRUE(Near(PixelAt(target->transform().position()), Packed(kTarget)))
        << std::hex << PixelAt(target->transform().position());
}

TEST_F(WindowDisplayTest, NothingUnderAHiddenRootOrOnACulledLayerIsDrawn) {
    auto& hidden = world.CreateGameObject("Hidden");
    // The sight line from the eye at 1.5 m to the target at 1 m passes z = 3 at a height of 1.25
    // m, so both boxes would cover the target if they were drawn.
    Solid("Blocker", Mesh::Cube(), Colors::white, {0.0f, 1.0f, 3.0f}, Vector3(1.0f), &hidden.transform());
    hidden.SetActive(false);
    auto& culled = Solid("Culled", Mesh::Cube(), Colors::white, {0.0f, 1.0f, 3.0f}, Vector3(1.0f));
    culled.SetLayer(9);
    camera->cullingMask = ~(1 << 9);
    Frame();
    EXPECT_TRUE(Near(PixelAt(target->transform().position()), Packed(kTarget)));
    // The counter-check: with its root active the box does hide the target, so the red seen before
    // came from the inactive root and not from a misplaced box.
    hidden.SetActive(true);
    Frame();
    EXPECT_TRUE(Near(PixelAt(target->transform().position()), Packed(Colors::white)));
}

TEST_F(WindowDisplayTest, TranslucentMeshesBlendOverWhatIsBehind) {
    Solid("Glass", Mesh::Cube(), Color(1.0f, 1.0f, 1.0f, 0.5f), {0.0f, 1.0f, 3.0f}, Vector3(1.0f));
    Frame();
    // Red comes to 0.95, green and blue to 0.55. The box may be blended only once: if its far side
    // were laid on as well, green would rise to 0.775 and the check would fail.
    const Color blended = 0.5f * kTarget + 0.5f * Colors::white;
    EXPECT_TRUE(Near(PixelAt(target->transform().position()), Packed(blended)))
        << std::hex << PixelAt(target->transform().position());
}

TEST_F(WindowDisplayTest, LinesAndWorldSpaceCanvasesAreDrawn) {
    auto& line = world.CreateGameObject("Line").AddComponent<LineRenderer>();
    line.SetPositions({Vector3(-1.0f, 2.5f, 5.0f), Vector3(1.0f, 2.5f, 5.0f)});
    line.startWidth = line.endWidth = 0.2f;
    line.startColor = line.endColor = Colors::blue;

    auto& canvasObject = world.CreateGameObject("Panel");
    canvasObject.transform().SetPosition({-2.0f, 1.5f, 5.0f});
    canvasObject.transform().SetLocalScale(Vector3(0.01f));
    canvasObject.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    canvasObject.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& imageObject = world.CreateGameObject("Image", &canvasObject.transform());
    // At the canvas's scale of 0.01 the 80 units are 0.8 in the world.
    RectTransform::Ensure(imageObject).sizeDelta = Vector2(80.0f, 80.0f);
    imageObject.AddComponent<Image>().color = Colors::black;
    Frame();
    EXPECT_TRUE(Near(PixelAt({0.0f, 2.5f, 5.0f}), Packed(Colors::blue)))
        << std::hex << PixelAt({0.0f, 2.5f, 5.0f});
    // The panel hangs at eye height, where the level sight line passes above the floor, so the sky
    // is what shows through it.
    const uint32_t behind = PixelAt({-2.0f, 1.5f, 5.0f});
    EXPECT_TRUE(Near(behind, Packed(0.5f * kSky))) << std::hex << behind;  // black at half the group's alpha
}

TEST_F(WindowDisplayTest, TheScreenshotIsTheLastFrame) {
    Frame();
    testsupport::TempDirectory dir("torvik-shot");
    const auto file = dir.path() / "frame.png";
    ASSERT_EQ(window->SaveScreenshot(file), "");
    RgbaImage saved;
    ASSERT_EQ(ReadPng(file, saved), "");
    // PNG is lossless, so the bytes must match exactly, without Near's tolerance.
    EXPECT_EQ(saved.pixels, window->lastFrame().pixels);
    EXPECT_NE(window->SaveScreenshot(dir.path() / "no-such-folder" / "frame.png"), "");
}

TEST_F(WindowDisplayTest, KeysAndButtonsReachTheWorldOnceAndUnknownOnesAreIgnored) {
    auto& input = world.Service<LegacyInput>();
    Frame();
    Key(SDLK_w, true);
    // Pushed together with W so that both are polled in one go: the unknown key must not disturb
    // the known one.
    Key(SDLK_F5, true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
    Key(SDLK_w, true, true);  // a repeat is no new press
    Frame();
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
    Key(SDLK_w, false);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    Push(click);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
}

TEST_F(WindowDisplayTest, MotionHasYUpAndIsRelativeWhileTheCursorIsLocked) {
    auto& input = world.Service<LegacyInput>();
    Frame();  // takes the display's own pointer events first
    Frame();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 40;
    Push(move);
    Frame();
    // SDL counts y down from the top, so 40 becomes 240 - 40 = 200.
    EXPECT_EQ(input.MousePosition(), Vector2(100.0f, static_cast<float>(kHeight - 40)));

    input.SetCursorLockState(CursorLockMode::Locked);
    input.SetCursorVisible(false);
    Frame();  // the lock is taken after the frame
    EXPECT_EQ(input.cursorLockState(), CursorLockMode::Locked) << "the display refused the lock";
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    // The event keeps its position of 100, 40; while the cursor is locked only the relative part
    // may count, and SDL's -5, which is upwards, becomes +5.
    move.motion.xrel = 12;
    move.motion.yrel = -5;
    Push(move);
    Frame();
    EXPECT_EQ(input.MouseDelta(), Vector2(12.0f, 5.0f));
    input.SetCursorLockState(CursorLockMode::None);
    Frame();
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

TEST_F(WindowDisplayTest, LosingFocusReleasesWhatIsHeldAndClosingAsksToQuit) {
    auto& input = world.Service<LegacyInput>();
    Key(SDLK_d, true);
    Frame();
    ASSERT_TRUE(input.GetKey(KeyCode::D));
    // No key-up is pushed for D: losing the focus must release it by itself, or the key would stay
    // held.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_FALSE(world.focused);
    EXPECT_FALSE(input.GetKey(KeyCode::D));
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_TRUE(world.focused);
    // Checked just before closing, so that the change below can only come from the close event.
    EXPECT_FALSE(world.quitRequested);
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(world.quitRequested);
}

TEST_F(WindowDisplayTest, WithoutAMainCameraNothingIsDrawn) {
    // Destroyed at once, before the first step, so no frame is drawn with it. The camera pointer
    // must not be used afterwards.
    world.DestroyImmediate(&camera->gameObject());
    Frame();
    EXPECT_TRUE(window->lastFrame().pixels.empty());
}

}  // namespace
}  // namespace engine
