/*
 * Checks a full-view fade quad by stepping a world in fixed frames and reading the alpha of its
 * CanvasGroup. Most tests call Make to put a fader on a tagged camera, start a fade, and follow
 * the level frame by frame. Fades progress inside World::Step, so a request shows no effect until
 * a frame has run. One test builds its world through a registered scene instead, to cover the
 * delayed clearing after a load.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/ScreenFader.h"

namespace Torvik {
namespace {

using engine::Vector3;

constexpr float kFrame = 0.05f;  // 0.3 of level per frame at the default speeds

engine::GameObject& MakeHead(engine::World& world) {
    auto& head = world.CreateGameObject("Head");
    head.SetTag("MainCamera");
    head.AddComponent<engine::Camera>();
    return head;
}

class ScreenFaderTest : public ::testing::Test {
protected:
    void Make() {
        // Camera and fader are created in one Build call, so the camera already carries its tag
        // when the fader looks for it.
        world.Build([&] {
            head = &MakeHead(world);
            fader = &head->AddComponent<ScreenFader>();
        });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
    float Level() const { return fader->fadeGroup()->alpha; }
    bool QuadShown() const { return fader->fadeObject()->activeSelf(); }

    engine::World world;
    engine::GameObject* head = nullptr;
    ScreenFader* fader = nullptr;
};

TEST_F(ScreenFaderTest, WakingBuildsTheQuadInFrontOfTheMainCamera) {
    Make();
    engine::GameObject* quad = fader->fadeObject();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->name(), "ScreenFader");
    EXPECT_EQ(quad->transform().parent(), &head->transform());
    EXPECT_EQ(quad->transform().localPosition(), Vector3(0, 0, 0.03f));
    EXPECT_EQ(quad->transform().localScale(), Vector3(2, 2, 0));
    const auto* canvas = quad->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::WorldSpace);
    EXPECT_EQ(canvas->sortingOrder, 100);
    EXPECT_FALSE(fader->fadeGroup()->interactable);
    EXPECT_EQ(fader->fadeImage()->color, fader->FadeColor);
    EXPECT_FALSE(fader->fadeImage()->raycastTarget);
    const auto* rect = quad->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin, engine::Vector2(1, 0));
    EXPECT_EQ(rect->anchorMax, engine::Vector2(0, 1));
    EXPECT_EQ(rect->sizeDelta, engine::Vector2(0.2f, 0.2f));
}

TEST_F(ScreenFaderTest, ASecondFaderRemovesOnlyItsOwnComponent) {
    Make();
    auto& second = head->AddComponent<ScreenFader>();
    // These references turn false once their object is destroyed, which lets the test ask about
    // the second fader after the frame that removes it.
    const engine::Ref<ScreenFader> secondRef(second);
    const engine::Ref<engine::GameObject> headRef(*head);
    Frames(1);
    EXPECT_FALSE(secondRef);
    ASSERT_TRUE(headRef) << "the head camera stays";
    EXPECT_EQ(head->GetComponent<ScreenFader>(), fader);
    // A single child means that the second fader has left no quad of its own behind.
    EXPECT_EQ(head->transform().childCount(), 1);
}

TEST_F(ScreenFaderTest, WithoutAMainCameraTheQuadIsMadeUnparented) {
    // Make is skipped on purpose: it would create the tagged camera that this case has to do
    // without.
    world.Build([&] { fader = &world.CreateGameObject("Rig").AddComponent<ScreenFader>(); });
    ASSERT_NE(fader->fadeObject(), nullptr);
    EXPECT_EQ(fader->fadeObject()->transform().parent(), nullptr);
    fader->DoFadeOut();
    Frames(5);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
}

TEST_F(ScreenFaderTest, FadesMoveAtTheirSpeedsAndZeroHidesTheQuad) {
    Make();
    fader->DoFadeOut();  // from the full level the quad starts at
    Frames(1);
    EXPECT_NEAR(Level(), 0.7f, 1e-5f);
    // From 0.7 the level goes to 0.4, then 0.1, and the third step would pass zero, so it must
    // stop at 0.
    Frames(3);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    EXPECT_FALSE(QuadShown());

    fader->FadeInSpeed = 2.0f;
    fader->SetFadeLevel(0.5f);
    Frames(1);
    // The speed of 2 gives 2 * 0.05 = 0.1 per frame, starting from the hidden level 0.
    EXPECT_NEAR(Level(), 0.1f, 1e-5f);
    EXPECT_TRUE(QuadShown()) << "any later fade shows it again";
    // Four more frames reach 0.5; the rest show that the level stops at its target.
    Frames(10);
    EXPECT_FLOAT_EQ(Level(), 0.5f);

    fader->DoFadeIn();
    Frames(1);
    EXPECT_NEAR(Level(), 0.6f, 1e-5f);
    fader->DoFadeOut();  // replaces the running fade
    Frames(1);
    EXPECT_NEAR(Level(), 0.3f, 1e-5f);
    Frames(2);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
}

TEST_F(ScreenFaderTest, AFadeToTheLevelShownChangesNothing) {
    Make();
    fader->SetFadeLevel(0.4f);
    // From the full level, two frames reach 0.4 (1.0, 0.7, 0.4), and the third shows that it holds
    // there.
    Frames(3);
    ASSERT_FLOAT_EQ(Level(), 0.4f);
    fader->SetFadeLevel(0.4f);
    Frames(1);
    EXPECT_FLOAT_EQ(Level(), 0.4f);
    EXPECT_TRUE(QuadShown());
}

TEST_F(ScreenFaderTest, ASceneLoadStartsAtTheFadeColourAlphaAndClearsAfterTheDelay) {
    engine::SceneManager::Register("UtilsFaderScene", [](engine::World& w) {
        auto& head = MakeHead(w);
        auto& f = head.AddComponent<ScreenFader>();
        // The colour is set after AddComponent, yet its alpha must already be the starting level
        // when LoadNow returns.
        f.FadeColor = engine::Color(0, 0, 0, 0.8f);
    });
    ASSERT_TRUE(world.scenes().LoadNow("UtilsFaderScene"));
    fader = world.FindObjectOfType<ScreenFader>();
    ASSERT_NE(fader, nullptr);
    EXPECT_FLOAT_EQ(Level(), 0.8f);
    Frames(19);  // 0.95 s
    EXPECT_FLOAT_EQ(Level(), 0.8f);
    // This brings the total to 1.25 s. Fading from 0.8 takes three frames (0.5, 0.2, 0), so six
    // leave room for the delay to run out first.
    Frames(6);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    EXPECT_FALSE(QuadShown());
}

}  // namespace
}  // namespace Torvik
