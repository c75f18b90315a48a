/*
 * Holds a head collider inside a wall and checks how the view darkens with the head's distance
 * from a reference point. The fade component keeps track of what it touches, raises or drains its
 * fade level frame by frame, and the screen fader takes that level over as its alpha. FadeScene
 * sets up the overlap and the distance; the tests then move the reference or the wall and step the
 * world.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "grab/Grabbable.h"
#include "player/HeadCollisionFade.h"
#include "player/ScreenFader.h"

namespace Torvik {
namespace {

using engine::Vector3;

constexpr float kFrame = 0.02f;

// A head collider held inside a wall, measured from a reference point at a chosen distance.
struct FadeScene {
    engine::World world;
    engine::GameObject* wall = nullptr;
    engine::GameObject* reference = nullptr;
    engine::SphereCollider* headCollider = nullptr;
    HeadCollisionFade* fade = nullptr;
    ScreenFader* fader = nullptr;

    // The wall spans z 0.4 to 0.6 and the head, at 0.45 with radius 0.1, spans 0.35 to 0.55, so
    // they overlap from the start.
    explicit FadeScene(float distance, bool heldGrabbable = false) {
        world.Build([&] {
            auto& camera = world.CreateGameObject("Camera");
            camera.SetTag("MainCamera");
            camera.AddComponent<engine::Camera>();
            fader = &camera.AddComponent<ScreenFader>();
            fader->FadeOnSceneLoaded = false;
            wall = &world.CreateGameObject("Wall");
            wall->transform().SetPosition(Vector3(0.0f, 1.5f, 0.5f));
            wall->AddComponent<engine::BoxCollider>().SetSize(Vector3(2.0f, 2.0f, 0.2f));
            // The flag is set directly, without a grabber, since the fade only needs to see the
            // wall as held.
            if (heldGrabbable) wall->AddComponent<Grabbable>().BeingHeld = true;
            auto& head = world.CreateGameObject("HeadCollider");
            head.transform().SetPosition(Vector3(0.0f, 1.5f, 0.45f));
            auto& body = head.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            // Keeps the physics from pushing the head out of the wall, which would end the contact
            // and change the distance.
            body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
            headCollider = &head.AddComponent<engine::SphereCollider>();
            headCollider->SetRadius(0.1f);
            reference = &world.CreateGameObject("HeadPoint");
            // Offset along z alone, so the measured distance equals the constructor's argument.
            reference->transform().SetPosition(head.transform().position() + Vector3(0.0f, 0.0f, distance));
            fade = &head.AddComponent<HeadCollisionFade>();
            fade->DistanceTransform = &reference->transform();
        });
        fader->UpdateImageAlpha(0.0f);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
};

TEST(HeadCollisionFade, FarFromItsPointTheFadeJumpsToTheMinimumAndStaysBelowTheMaximum) {
    FadeScene scene(0.2f);
    scene.Frames(2);
    EXPECT_EQ(scene.fade->cols(), 1);
    EXPECT_FLOAT_EQ(scene.fade->FadeDistance, 0.2f);
    // Two frames in, the level is already at 0.5 or more: it jumps there instead of climbing from
    // zero.
    EXPECT_GE(scene.fade->currentFade(), 0.5f);
    EXPECT_LT(scene.fade->currentFade(), 0.6f);
    scene.Frames(100);
    // After two more seconds it rests at the maximum of 0.95, so the view never goes fully black.
    EXPECT_FLOAT_EQ(scene.fade->currentFade(), 0.95f);
    EXPECT_NEAR(scene.fader->fadeGroup()->alpha, 0.95f, 1e-5f) << "the fader follows";
}

TEST(HeadCollisionFade, CloseToItsPointTheFadeDrainsAtItsSpeed) {
    FadeScene scene(0.2f);
    scene.Frames(5);
    const float raised = scene.fade->currentFade();
    // At 0.03 the head counts as close although it still touches the wall, so the level falls: ten
    // frames of 0.02 s take off 0.2 * FadeSpeed.
    scene.reference->transform().SetPosition(scene.headCollider->transform().position() +
                                             Vector3(0, 0, 0.03f));
    scene.Frames(10);
    EXPECT_NEAR(scene.fade->currentFade(), raised - 10 * kFrame * scene.fade->FadeSpeed, 1e-4f);
    // Another second is enough to reach zero, where the level must stop and not go negative.
    scene.Frames(50);
    EXPECT_FLOAT_EQ(scene.fade->currentFade(), 0.0f);
}

TEST(HeadCollisionFade, LeavingTheWallForgetsItAndTheViewClears) {
    FadeScene scene(0.2f);
    scene.Frames(3);
    // Moves the wall, not the head, out of reach; the contact count and the distance must both
    // return to zero before the fade has drained.
    scene.wall->transform().SetPosition(Vector3(0.0f, 1.5f, 5.0f));
    scene.Frames(3);
    EXPECT_EQ(scene.fade->cols(), 0);
    EXPECT_FLOAT_EQ(scene.fade->FadeDistance, 0.0f);
    scene.Frames(60);
    EXPECT_FLOAT_EQ(scene.fade->currentFade(), 0.0f);
}

TEST(HeadCollisionFade, AHeldGrabbableNeverDarkensTheViewAndStopsCollidingWithTheHead) {
    FadeScene scene(0.2f, true);
    scene.Frames(5);
    EXPECT_EQ(scene.fade->cols(), 0);
    EXPECT_FLOAT_EQ(scene.fade->currentFade(), 0.0f);
    // The pair is set to be ignored by the physics, so a held object pressed to the face no longer
    // pushes against the head.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*scene.wall->GetComponent<engine::BoxCollider>(),
                                                    *scene.headCollider));
}

}  // namespace
}  // namespace Torvik
