/*
 * Drives the target panel through hits and frames of chosen length and checks what it shows. A hit
 * sets the name, the target fill and the display time at once, while the bar, the countdown and
 * the panel's position change as frames run. The tests therefore register a hit, step the world
 * and compare the result with the time that has passed. Others leave out references to show that
 * the remaining work goes on.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "session/VRTargetHUD.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;

// A quarter second is exact in binary, so countdowns land on whole frames: 20 frames make exactly
// 5 s.
constexpr float kFrame = 0.25f;

// Eased positions and rotations carry float rounding, so vectors count as equal when less than
// 1e-4 apart.
bool NearlyEqual(const Vector3& a, const Vector3& b) {
    return glm::length(a - b) < 1e-4f;
}

class TargetHUDTest : public ::testing::Test {
protected:
    void BuildHUD(bool withContainer = true) {
        world.Build([&] {
            // References are set inside Build so that the panel wakes with them in place. The
            // container is a child, so hiding it leaves the panel object itself active and
            // updating.
            head = &world.CreateGameObject("Head").transform();
            auto& panel = world.CreateGameObject("TargetPanel");
            hud = &panel.AddComponent<VRTargetHUD>();
            if (withContainer) {
                container = &world.CreateGameObject("Container", &panel.transform());
                hud->uiContainer = container;
            }
            hud->enemyNameText =
                &world.CreateGameObject("Name", &panel.transform()).AddComponent<engine::Text>();
            hud->healthBarFill =
                &world.CreateGameObject("Bar", &panel.transform()).AddComponent<engine::Image>();
            hud->headsetCamera = head;
        });
        world.Step(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }

    engine::World world;
    engine::Transform* head = nullptr;
    VRTargetHUD* hud = nullptr;
    GameObject* container = nullptr;
};

TEST_F(TargetHUDTest, WakesHiddenAndShowsTheEnemyLastHit) {
    BuildHUD();
    EXPECT_EQ(VRTargetHUD::Instance->get(), hud);
    EXPECT_FALSE(container->activeSelf());

    hud->RegisterHit("Viper", 30.0f, 120.0f);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(hud->enemyNameText->text, "Viper");
    // The fraction is 30 / 120 = 0.25. No frame has run since the hit, so the timer still holds
    // its full 5 s.
    EXPECT_FLOAT_EQ(hud->targetFill(), 0.25f);
    EXPECT_FLOAT_EQ(hud->displayTimer(), 5.0f);
}

TEST_F(TargetHUDTest, BarEasesTowardsTheTargetWhileShowing) {
    BuildHUD();
    hud->RegisterHit("Viper", 0.5f, 1.0f);
    // The bar eases at 10 per second: 0.05 s gives 0.5, so it goes from 1 to 1 - 0.5 x 0.5 = 0.75.
    // A 0.25 s frame gives 2.5, and without the clamp the bar would overshoot.
    world.Step(0.05f);  // fraction 0.5 of the way from the full bar
    EXPECT_FLOAT_EQ(hud->healthBarFill->fillAmount(), 0.75f);
    Frames(1);  // fraction clamped to 1
    EXPECT_FLOAT_EQ(hud->healthBarFill->fillAmount(), 0.5f);
}

TEST_F(TargetHUDTest, PanelStaysForTheDurationAfterTheLaterHit) {
    BuildHUD();
    hud->RegisterHit("Viper", 80.0f, 100.0f);
    Frames(12);  // 3 s
    // The second hit restarts the 5 s. Without that, the 2 s left from the first would run out
    // after 8 more frames; with it, 0.25 s remains after 19.
    hud->RegisterHit("Viper", 60.0f, 100.0f);
    Frames(19);  // 4.75 s after the later hit
    EXPECT_TRUE(container->activeSelf());
    Frames(1);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_FALSE(container->activeSelf());
}

TEST_F(TargetHUDTest, KillingHitEmptiesTheBarAndHidesAtTheNextUpdate) {
    BuildHUD();
    hud->RegisterHit("Bravo", 0.0f, 100.0f);
    EXPECT_EQ(hud->enemyNameText->text, "Bravo");
    EXPECT_EQ(hud->targetFill(), 0.0f);
    EXPECT_TRUE(container->activeSelf());
    // This frame is far shorter than the 5 s display time, so the panel can be hidden here only
    // because the health was zero.
    world.Step(0.01f);
    EXPECT_FALSE(container->activeSelf());
}

TEST_F(TargetHUDTest, ZeroMaximumShowsAnEmptyBar) {
    BuildHUD();
    // A maximum of zero gives an empty bar instead of a division by zero. The next hit, 150 of
    // 100, covers the upper clamp.
    hud->RegisterHit("Shadow", 40.0f, 0.0f);
    EXPECT_EQ(hud->targetFill(), 0.0f);
    hud->RegisterHit("Shadow", 150.0f, 100.0f);
    EXPECT_EQ(hud->targetFill(), 1.0f);
}

TEST_F(TargetHUDTest, WithoutAContainerTheHitIsStillTracked) {
    BuildHUD(false);
    hud->RegisterHit("Hunter", 50.0f, 100.0f);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->enemyNameText->text, "Hunter");
    Frames(21);
    EXPECT_FALSE(hud->isShowing());
}

TEST_F(TargetHUDTest, FollowsInFrontOfTheHeadAndFacesAwayFromIt) {
    BuildHUD();
    head->SetPosition(Vector3(0.0f, 1.7f, 0.0f));
    head->SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    // Turned by 90 degrees, the head looks along +X, so the panel belongs 2.5 ahead of it and 0.2
    // below its height of 1.7.
    const Vector3 target(2.5f, 1.5f, 0.0f);
    Frames(1);  // moves half of the way (0.25 s x 5 = 1.25, clamped to 1: all of it)
    EXPECT_TRUE(NearlyEqual(hud->transform().position(), target));
    EXPECT_TRUE(NearlyEqual(hud->transform().forward(), glm::normalize(target - head->position())));

    head->SetPosition(Vector3(0.0f, 1.7f, 1.0f));
    // The head moved 1 along Z and took the target with it. At 5 per second, 0.1 s covers half the
    // way, hence z = 0.5.
    world.Step(0.1f);  // fraction 0.5
    EXPECT_TRUE(NearlyEqual(hud->transform().position(), Vector3(2.5f, 1.5f, 0.5f)));
}

TEST_F(TargetHUDTest, TakesTheMainCameraWhenNoHeadIsSet) {
    GameObject* cameraObject = nullptr;
    world.Build([&] {
        cameraObject = &world.CreateGameObject("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        // No headsetCamera is assigned, so the panel has to find the object tagged "MainCamera" by
        // itself.
        hud = &world.CreateGameObject("TargetPanel").AddComponent<VRTargetHUD>();
    });
    world.Step(kFrame);
    EXPECT_EQ(hud->headsetCamera.get(), &cameraObject->transform());
}

TEST_F(TargetHUDTest, WithoutAnyReferencesNothingBreaks) {
    world.Build([&] { hud = &world.CreateGameObject("TargetPanel").AddComponent<VRTargetHUD>(); });
    world.Step(kFrame);
    hud->RegisterHit("Alpha", 10.0f, 100.0f);
    // Two frames are 0.5 s, well within the display time, so the hit still counts as showing. With
    // no head to follow, the panel stays at the origin.
    Frames(2);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->transform().position(), Vector3(0.0f));
}

}  // namespace
}  // namespace game
