// The arena played at a desk in a real window (a virtual display, software OpenGL): the keyboard and
// mouse go through the window's event queue, the frames follow each other without pacing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/LegacyInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/window/PngFile.h"
#include "engine/window/Window.h"
#include "input/VREmulator.h"
#include "scenes/ArenaRunner.h"
#include "support/TempDirectory.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 72.0f;
const engine::Color kFloor{0.32f, 0.42f, 0.3f, 1.0f};

// The yaw of a direction, degrees (0 along +z, positive towards +x).
float Yaw(const engine::Vector3& direction) {
    // The height is left out, so looking up or down does not change the result: (1, 0, 0) gives 90
    // and (-1, 0, 0) gives -90.
    return std::atan2(direction.x, direction.z) * engine::Rad2Deg;
}

// What a person at the desk does, frame by frame, and what the test saw meanwhile.
class DeskPlayer : public RunWindow {
public:
    // Has to run first: the other methods reach the world and the window through the two pointers
    // set here, and neither is owned. The result is the window's own problem text, empty when it
    // opened.
    std::string Open(engine::World& w, bool keepFrames) override {
        world = &w;
        window = &w.Service<engine::Window>();
        window->keepFrames = keepFrames;
        return window->Open(engine::WindowOptions{.width = 640, .height = 360, .title = "arena test"});
    }

    // The number goes up first, so the first call is frame 1. Act sees the world as the previous
    // step left it, and the events it pushes are polled in the same call, so the coming step
    // already reacts to them.
    void BeforeFrame() override {
        ++frame;
        Act();
        window->PollEvents();
    }

    std::string SaveScreenshot(const std::filesystem::path& file) override {
        return window->SaveScreenshot(file);
    }

    // Seen on the way.
    int lockedAtFrame = -1;
    float walked = 0.0f;
    float walkOffAxis = 0.0f;
    float bearingBefore = 0.0f;
    float bearingAfter = 0.0f;
    bool unlockedByEscape = false;
    int enemyAtFrame = -1;
    // In the camera's screen pixels, with y counted up from the bottom.
    engine::Vector3 enemyPixel{0.0f};
    engine::Color enemyColor{0.0f};

private:
    // W goes down at frame 40 and up at 112, which is 72 frames or 1 s at 72 frames a second. The
    // test repeats the click's frame as a plain 10, so the two must change together.
    static constexpr int kClickAt = 10, kWalkFrom = 40, kWalkFrames = 72;

    engine::LegacyInput& input() { return world->Service<engine::LegacyInput>(); }
    engine::Transform& head() { return engine::Camera::main()->transform(); }
    engine::Transform& player() { return world->FindWithTag("Player")->transform(); }
    bool locked() { return world->FindObjectOfType<Torvik::VREmulator>()->isCursorLocked(); }

    void Push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&event);
    }
    void Button(Uint8 button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(event);
    }
    void Key(SDL_Keycode symbol, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = symbol;
        Push(event);
    }
    // Only the relative movement is filled in, as the view is turned while the cursor is locked.
    void Motion(int xrel) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = xrel;
        Push(event);
    }
    void Close() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        Push(event);
    }

    // Returns null when no enemy is active. Distances are measured from the head, and of two
    // equally near enemies the first one found wins.
    engine::GameObject* NearestEnemy() {
        engine::GameObject* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (engine::GameObject* enemy : world->FindGameObjectsWithTag("Enemy")) {
            if (!enemy->activeInHierarchy()) continue;
            const float d = glm::length(enemy->transform().position() - head().position());
            if (d < best) best = d, nearest = enemy;
        }
        return nearest;
    }
    // Signed degrees from the view's yaw to the enemy's, so an enemy straight ahead but lower
    // gives 0.
    float BearingTo(const engine::GameObject& enemy) {
        const engine::Vector3 to = enemy.transform().position() - head().position();
        return engine::DeltaAngle(Yaw(head().forward()), Yaw(to));
    }

    // The steps are tied to frame numbers and build on each other: click to lock the cursor, walk,
    // wait for an enemy, turn to it, press Escape, close. Each result is read a frame or more
    // after its event was pushed, because the event takes effect only in the step that follows.
    void Act() {
        if (frame == kClickAt) Button(SDL_BUTTON_LEFT, true);
        if (frame == kClickAt + 1) Button(SDL_BUTTON_LEFT, false);
        // The lock is asked for 0.1 s after the click's frame.
        if (frame > kClickAt && lockedAtFrame < 0 && locked()) lockedAtFrame = frame - 1;
        if (frame == kWalkFrom) {
            walkStart = player().position();
            walkYaw = Yaw(head().forward());
            Key(SDLK_w, true);
        }
        if (frame == kWalkFrom + kWalkFrames) Key(SDLK_w, false);
        // At frame 114, two frames after W is let go, the release has been through a step, so the
        // player's last movement is included.
        if (frame == kWalkFrom + kWalkFrames + 2) {
            const engine::Vector3 moved = player().position() - walkStart;
            walked = glm::length(engine::Vector3(moved.x, 0.0f, moved.z));
            walkOffAxis = std::fabs(engine::DeltaAngle(walkYaw, Yaw(moved)));
        }
        if (frame < kWalkFrom + kWalkFrames + 2) return;
        // Once an enemy is out of its portal, turn the view to it with the mouse.
        engine::GameObject* enemy = NearestEnemy();
        if (enemyAtFrame < 0) {
            if (enemy) enemyAtFrame = frame;
            return;
        }
        // 90 frames are 1.25 s at 72 a second. The enemy is kept in target so that the later
        // readings are of the same one even if another comes nearer.
        if (frame == enemyAtFrame + 90) {
            target = enemy;
            bearingBefore = BearingTo(*target);
            // One count of mouse movement is taken as 0.1 degrees of turn, so a bearing of 25.3
            // becomes 253 counts and a negative bearing moves the other way.
            Motion(static_cast<int>(std::lround(bearingBefore / 0.1f)));
        }
        if (frame == enemyAtFrame + 92) {
            bearingAfter = BearingTo(*target);
            Key(SDLK_ESCAPE, true);
        }
        if (frame == enemyAtFrame + 93) {
            Key(SDLK_ESCAPE, false);
            // The press pushed one frame earlier has been stepped by now, while the release above
            // is still in the queue, so the press alone must have freed the cursor.
            unlockedByEscape = !locked();
            const engine::GameObject* body = target->transform().Find("Body Visual")
                                                 ? &target->transform().Find("Body Visual")->gameObject()
                                                 : nullptr;
            if (body) {
                // Taken in the call that also closes the window, as enemy and view can move from
                // frame to frame.
                enemyPixel = engine::Camera::main()->WorldToScreenPoint(body->transform().position());
                enemyColor = body->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color();
            }
            Close();
        }
    }

    engine::World* world = nullptr;
    engine::Window* window = nullptr;
    int frame = 0;
    engine::Vector3 walkStart{0.0f};
    float walkYaw = 0.0f;
    engine::GameObject* target = nullptr;
};

// The runner owns its window; the test keeps the desk player to read what it saw.
class Forwarding : public RunWindow {
public:
    // Holds only a reference, so the player must outlive it.
    explicit Forwarding(DeskPlayer& player) : player(player) {}
    std::string Open(engine::World& world, bool keepFrames) override {
        return player.Open(world, keepFrames);
    }
    void BeforeFrame() override { player.BeforeFrame(); }
    std::string SaveScreenshot(const std::filesystem::path& file) override {
        return player.SaveScreenshot(file);
    }

private:
    DeskPlayer& player;
};

// Whether some pixel of the frame near a point has the colour's hue (lighting only scales it).
bool ShowsHueNear(const engine::RgbaImage& frame, int x, int y, const engine::Color& color, int radius = 3) {
    // Scaling to length 1 takes the brightness out: (0.32, 0.42, 0.3) and half of it give the same
    // direction. Alpha is dropped.
    const engine::Vector3 want = glm::normalize(engine::Vector3(color));
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const uint32_t p = frame.At(x + dx, y + dy);
            const engine::Vector3 got((p >> 24) & 0xFF, (p >> 16) & 0xFF, (p >> 8) & 0xFF);
            // A black pixel has no direction, and normalising it would divide by zero.
            if (glm::length(got) < 1.0f) continue;
            // A cosine of 0.998 allows about 3.6 degrees between the two directions; one such
            // pixel among the 49 of the default radius is enough.
            if (glm::dot(glm::normalize(got), want) > 0.998f) return true;
        }
    return false;
}

TEST(ArenaDesk, TheMouseAndKeysPlayTheArenaAndClosingSaves) {
    testsupport::TempDirectory dir("torvik-arena-desk");
    ArenaOptions options;
    options.window = true;
    options.prefsFile = dir.path() / "prefs.json";
    options.screenshotFile = dir.path() / "last.png";
    options.seconds = 60.0;  // closing ends it long before
    // Declared before the runner so that it is destroyed after it: the runner's window refers to
    // this object, and the expectations read it once the run is over.
    auto desk = std::make_unique<DeskPlayer>();
    ArenaRunner runner;
    runner.SetPacing(false);
    runner.SetWindowMaker([&] { return std::make_unique<Forwarding>(*desk); });
    std::ostringstream out, err;
    ASSERT_EQ(runner.Run(options, out, err), 0) << err.str();

    // The routine resumes in the first frame that ends 0.1 s or more after the click's frame.
    EXPECT_EQ(desk->lockedAtFrame, 10 + static_cast<int>(std::ceil(0.1 * 72)))
        << "the cursor locks 0.1 s later";
    EXPECT_NEAR(desk->walked, 1.25f, 0.15f) << "W held 1 s walks at the locomotion's speed";
    EXPECT_LT(desk->walkOffAxis, 5.0f) << "straight ahead";
    ASSERT_GT(desk->enemyAtFrame, 0) << "no enemy came";
    // The enemy has to start off centre, or the next check would pass without any turn.
    EXPECT_GT(std::fabs(desk->bearingBefore), 1.0f);
    EXPECT_LT(std::fabs(desk->bearingAfter), 1.5f) << "the view turned to the enemy";
    EXPECT_TRUE(desk->unlockedByEscape);
    EXPECT_LT(runner.summary().frames, 60 * 72) << "closing the window ended the run";

    std::ifstream saved(*options.prefsFile);
    std::stringstream prefs;
    prefs << saved.rdbuf();
    EXPECT_NE(prefs.str().find("CurrentSessionScore"), std::string::npos) << prefs.str();

    engine::RgbaImage shot;
    ASSERT_EQ(engine::ReadPng(*options.screenshotFile, shot), "");
    EXPECT_TRUE(ShowsHueNear(shot, shot.width / 2, shot.height - 3, kFloor))
        << std::hex << shot.At(shot.width / 2, shot.height - 3);
    // The camera counts y from the bottom and the picture's rows from the top: in 360 rows, y =
    // 100 is row 259.
    const int ex = static_cast<int>(desk->enemyPixel.x),
              ey = shot.height - 1 - static_cast<int>(desk->enemyPixel.y);
    EXPECT_TRUE(ShowsHueNear(shot, ex, ey, desk->enemyColor))
        << std::hex << shot.At(ex, ey) << " at " << std::dec << ex << "," << ey;
}

}  // namespace
}  // namespace game
