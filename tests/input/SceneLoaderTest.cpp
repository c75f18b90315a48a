/*
 * Asks a SceneLoader for a registered scene and counts frames to see when it arrives and whether
 * the view was covered first. Make builds a loader with or without a ScreenFader on the main
 * camera. With fading on, the load waits 0.5 s, which is 10 frames here, so the checks sit just
 * before and just after that point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "input/SceneLoader.h"
#include "player/ScreenFader.h"

namespace Torvik {
namespace {

constexpr float kFrame = 0.05f;
const char* const kTarget = "UtilsLoaderTarget";

class SceneLoaderTest : public ::testing::Test {
protected:
    // The target scene holds a single marker object, and Loaded looks for it by name.
    void SetUp() override {
        engine::SceneManager::Register(kTarget, [](engine::World& w) { w.CreateGameObject("TargetMarker"); });
    }
    void Make(bool useFader, bool withFaderInScene,
              engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        world.Build([&] {
            if (withFaderInScene) {
                auto& head = world.CreateGameObject("Head");
                head.SetTag("MainCamera");
                head.AddComponent<engine::Camera>();
                fader = &head.AddComponent<ScreenFader>();
                // Keeps a finished load from starting a fade of its own, which would disturb the
                // levels checked.
                fader->FadeOnSceneLoaded = false;
            }
            loader = &world.CreateGameObject("Loader").AddComponent<SceneLoader>();
            loader->UseSceenFader = useFader;
            loader->loadSceneMode = mode;
        });
        world.Step(kFrame);
    }
    bool Loaded() const { return world.Find("TargetMarker") != nullptr; }
    // Needs a scene built with a fader, as the pointer is null otherwise. 0 is a clear view, 1 a
    // covered one.
    float FadeLevel() const { return fader->fadeGroup()->alpha; }

    engine::World world;
    SceneLoader* loader = nullptr;
    ScreenFader* fader = nullptr;
};

TEST_F(SceneLoaderTest, WithoutTheFaderTheSceneLoadsAtTheEndOfTheFrame) {
    Make(false, true);
    fader->DoFadeOut();
    world.Step(kFrame);
    loader->LoadScene(kTarget);
    world.Step(kFrame);
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(world.scenes().active().name, kTarget);
}

TEST_F(SceneLoaderTest, TheFaderCoversTheViewBeforeTheLoad) {
    Make(true, true);
    fader->DoFadeOut();
    // Ten frames of 0.05 s let the fade run out, so the later rise to 1 can come only from the
    // load.
    for (int i = 0; i < 10; ++i)
        world.Step(kFrame);
    ASSERT_FLOAT_EQ(FadeLevel(), 0.0f);

    loader->LoadScene(kTarget);
    // Nine frames are 0.45 s: the view is fully covered, but the load is still waiting.
    for (int i = 0; i < 9; ++i)
        world.Step(kFrame);
    EXPECT_FALSE(Loaded()) << "waits the fade time, 0.5 s";
    EXPECT_FLOAT_EQ(FadeLevel(), 1.0f);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(Loaded());
}

// The wait depends on the setting, not on a fader being found.
TEST_F(SceneLoaderTest, WithoutAFaderInTheSceneItStillWaitsAndLoads) {
    Make(true, false);
    loader->LoadScene(kTarget);
    for (int i = 0; i < 9; ++i)
        world.Step(kFrame);
    EXPECT_FALSE(Loaded());
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(Loaded());
}

// Kept as designed: once the loader holds a fader, later loads do not fade it again.
TEST_F(SceneLoaderTest, ALoaderThatHoldsAFaderDoesNotFadeItAgain) {
    // Additive loading keeps the loader and its fader alive for the second request.
    Make(true, true, engine::LoadSceneMode::Additive);
    loader->LoadScene(kTarget);
    for (int i = 0; i < 12; ++i)
        world.Step(kFrame);
    ASSERT_TRUE(Loaded());
    fader->DoFadeOut();
    for (int i = 0; i < 10; ++i)
        world.Step(kFrame);
    ASSERT_FLOAT_EQ(FadeLevel(), 0.0f);

    loader->LoadScene(kTarget);
    for (int i = 0; i < 12; ++i)
        world.Step(kFrame);
    EXPECT_FLOAT_EQ(FadeLevel(), 0.0f);
    const auto& history = world.scenes().loadHistory();
    // The marker from the first load is still there, so Loaded could not prove the second one; the
    // history can.
    EXPECT_EQ(std::count(history.begin(), history.end(), kTarget), 2);
}

}  // namespace
}  // namespace Torvik
