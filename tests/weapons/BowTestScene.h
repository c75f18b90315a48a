#pragma once
// A bow held in the left hand at the headset's frame rate, a right hand to draw with, and an arrow
// template the bow draws fresh arrows from.
#include <functional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/physics/SphereCollider.h"
#include "weapons/Arrow.h"
#include "weapons/ArrowGrabArea.h"
#include "weapons/Bow.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik::bow_test {

using namespace weapon_test;

inline constexpr const char* kArrowTemplate = "TestArrow";
// What the bow calls the copies it draws.
inline constexpr const char* kDrawnArrow = "Arrow(Clone)";

// An arrow 0.7 m long from its nock (the object's origin) forward: a thin box collider, a light
// body, a grabbable held in place (no following, the bow places it) and an audio source whose clip
// holds the impact sound.
inline void MakeArrowParts(engine::GameObject& go) {
    auto& shaft = go.AddComponent<engine::BoxCollider>();
    shaft.SetSize(Vector3(0.02f, 0.02f, 0.7f));
    shaft.SetCenter(Vector3(0, 0, 0.35f));
    go.AddComponent<engine::Rigidbody>().SetMass(0.1f);
    go.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
    auto& audio = go.AddComponent<engine::AudioSource>();
    audio.clip = Clip("ArrowSounds", 3.0f);
    audio.playOnAwake = false;
    go.AddComponent<Arrow>();
}

inline void RegisterArrowTemplate() {
    engine::Resources::Register(kArrowTemplate, [](engine::World& world) -> engine::GameObject& {
        engine::GameObject& go = world.CreateGameObject("Arrow");
        MakeArrowParts(go);
        return go;
    });
}

// A loose arrow in the scene.
inline Arrow& MakeArrow(engine::World& world, const std::string& name, const Vector3& position,
                        const Quaternion& rotation = Quaternion(1, 0, 0, 0)) {
    Arrow* made = nullptr;
    world.Build([&] {
        engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPositionAndRotation(position, rotation);
        MakeArrowParts(go);
        made = go.GetComponent<Arrow>();
    });
    return *made;
}

// The bow faces +z from its grip at (0, 1, 0), held in one hand; the other hand draws. Its knock
// rests 0.1 m behind the grip, its rest 0.03 m ahead; the string's grab volume sits on the knock.
struct BowRange {
    static constexpr Vector3 kAway{0.6f, 1.0f, -0.6f};
    static constexpr Vector3 kGrip{0.0f, 1.0f, 0.0f};
    static constexpr Vector3 kKnockRest{0.0f, 1.0f, -0.1f};

    GrabScene scene;
    Controllers controllers{scene.world};
    SoundLog& sounds = ListenToSounds(scene.world);
    ControllerHand bowSide;
    Grabber& bowHand;
    Grabber& drawHand;
    Bow* bowPtr = nullptr;
    engine::Transform* knock = nullptr;
    engine::Transform* arrowRest = nullptr;
    engine::Transform* leftHandedRest = nullptr;
    engine::Transform* model = nullptr;

    explicit BowRange(ControllerHand bowSideIn = ControllerHand::Left,
                      const std::function<void(Bow&)>& configure = {})
        : bowSide(bowSideIn),
          bowHand(scene.MakeHand(bowSide, kGrip, 0.03f)),
          drawHand(scene.MakeHand(Other(bowSide), kAway, 0.05f)) {
        RegisterArrowTemplate();
        scene.world.Build([&] {
            engine::GameObject& go = scene.world.CreateGameObject("Bow");
            go.transform().SetPosition(kGrip);
            go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.04f, 0.6f, 0.04f));
            go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
            go.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
            auto& audio = go.AddComponent<engine::AudioSource>();
            audio.clip = Clip("BowSounds", 2.5f);
            audio.playOnAwake = false;
            knock = &Child(go, "Knock", Vector3(0, 0, -0.1f));
            arrowRest = &Child(go, "Rest", Vector3(0, 0, 0.03f));
            leftHandedRest = &Child(go, "RestLeftHanded", Vector3(-0.02f, 0.01f, 0.03f));
            model = &Child(go, "Model", Vector3(0.0f));
            engine::GameObject& area = Child(go, "StringArea", Vector3(0, 0, -0.1f)).gameObject();
            auto& volume = area.AddComponent<engine::SphereCollider>();
            volume.SetRadius(0.05f);
            volume.SetIsTrigger(true);
            area.AddComponent<ArrowGrabArea>();
            bowPtr = &go.AddComponent<Bow>();
            bowPtr->ArrowPrefabName = kArrowTemplate;
            bowPtr->ArrowKnock = knock;
            bowPtr->ArrowRest = arrowRest;
            bowPtr->BowModel = model;
            if (configure) configure(*bowPtr);
        });
        scene.Step();
        scene.Hold(bowHand, grabbable());
        scene.Step();
    }

    static ControllerHand Other(ControllerHand side) {
        return side == ControllerHand::Left ? ControllerHand::Right : ControllerHand::Left;
    }

    engine::Transform& Child(engine::GameObject& parent, const std::string& name, const Vector3& local) {
        engine::GameObject& child = scene.world.CreateGameObject(name, &parent.transform());
        child.transform().SetLocalPosition(local);
        return child.transform();
    }

    Bow& bow() { return *bowPtr; }
    Grabbable& grabbable() { return *bowPtr->GetComponent<Grabbable>(); }

    // Puts the drawing hand there for the next frame (and runs it).
    void MoveDrawHand(const Vector3& position) {
        drawHand.transform().SetPosition(position);
        scene.Step();
    }
    // The drawing hand at `draw` metres behind the knock's rest, straight back, for two frames: the
    // draw is measured at the start of a frame, from where the frame before put the knock.
    void DrawTo(float draw) {
        MoveDrawHand(kKnockRest - Vector3(0, 0, draw));
        scene.Step();
    }
    void SetTrigger(float value) {
        (drawHand.HandSide == ControllerHand::Left ? scene.bridge.LeftTrigger : scene.bridge.RightTrigger) =
            value;
    }

    // The drawing hand at the string pulls its trigger: a fresh arrow is nocked.
    Arrow* DrawFreshArrow() {
        MoveDrawHand(kKnockRest);
        SetTrigger(1.0f);
        scene.Step();
        EXPECT_TRUE(bow().GrabbedArrow) << "a fresh arrow was drawn";
        return bow().GrabbedArrow.get();
    }

    std::vector<engine::HapticImpulse> PulsesOf(const engine::XRDevice& device) const {
        std::vector<engine::HapticImpulse> out;
        for (const auto& impulse : scene.world.FindService<engine::XRDevices>()->HapticImpulses())
            if (impulse.deviceId == device.id()) out.push_back(impulse);
        return out;
    }
    const engine::XRDevice& drawController() const {
        return drawHand.HandSide == ControllerHand::Left ? *controllers.left : *controllers.right;
    }
};

}  // namespace Torvik::bow_test
