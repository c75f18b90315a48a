#pragma once
// A small world for the grab tests: an input bridge the tests write directly, hands with their
// collector, trigger and kinematic body, boxes with a grabbable, and a recorder of grab callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "grab/Grabbable.h"
#include "grab/GrabbableEvents.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"

namespace Torvik::grab_test {

using engine::Quaternion;
using engine::Vector3;

// The headset's 72 frames a second, one physics step each (the rate the input bridge sets in play;
// the following gains are tuned for it).
inline constexpr float kFrame = 1.0f / 72.0f;

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Writes each grab callback it receives into a shared log as "name:Callback".
class CallbackLog : public GrabbableEvents {
public:
    std::vector<std::string>* out = nullptr;
    std::string label = "events";
    // Runs inside OnGrab / OnRelease, to look at the object at that moment.
    std::function<void()> atGrab;
    std::function<void()> atRelease;
    std::vector<float> triggerValues;

    void OnGrab(Grabber* grabber) override {
        GrabbableEvents::OnGrab(grabber);
        Note("OnGrab");
        if (atGrab) atGrab();
    }
    void OnRelease() override {
        Note("OnRelease");
        if (atRelease) atRelease();
    }
    void OnBecomesClosestGrabbable(ControllerHand) override { Note("BecomesClosest(hand)"); }
    void OnBecomesClosestGrabbable(Grabber*) override { Note("BecomesClosest(grabber)"); }
    void OnNoLongerClosestGrabbable(ControllerHand) override { Note("NoLongerClosest(hand)"); }
    void OnNoLongerClosestGrabbable(Grabber*) override { Note("NoLongerClosest(grabber)"); }
    void OnBecomesClosestRemoteGrabbable(ControllerHand) override { Note("BecomesClosestRemote(hand)"); }
    void OnBecomesClosestRemoteGrabbable(Grabber*) override { Note("BecomesClosestRemote(grabber)"); }
    void OnNoLongerClosestRemoteGrabbable(ControllerHand) override { Note("NoLongerClosestRemote(hand)"); }
    void OnNoLongerClosestRemoteGrabbable(Grabber*) override { Note("NoLongerClosestRemote(grabber)"); }
    void OnTrigger(float value) override { triggerValues.push_back(value); }
    void OnTriggerDown() override { Note("TriggerDown"); }
    void OnButton1() override { Note("Button1"); }
    void OnButton1Down() override { Note("Button1Down"); }
    void OnButton2Up() override { Note("Button2Up"); }

    int Count(const std::string& callback) const {
        int n = 0;
        if (out)
            for (const auto& s : *out)
                n += s == label + ":" + callback ? 1 : 0;
        return n;
    }

private:
    void Note(const std::string& callback) {
        if (out) out->push_back(label + ":" + callback);
    }
};

struct GrabScene {
    std::vector<std::string> log;  // before the world: releases at tear-down still write to it
    engine::World world;
    InputBridge& bridge = MakeBridge();

    GrabScene() { world.SetFixedDeltaTime(kFrame); }

    InputBridge& MakeBridge() {
        InputBridge* made = nullptr;
        world.Build([&] {
            made = &world.CreateGameObject("Bridge").AddComponent<InputBridge>();
            made->InputSource = XRInputSource::None;  // the tests write the fields themselves
            made->CheckFixedDeltaTime = false;
        });
        return *made;
    }

    // A hand: kinematic body, trigger volume, collector and grabber, on the "Ignore Raycast" layer.
    Grabber& MakeHand(ControllerHand side, const Vector3& position, float reach = 0.15f,
                      const std::function<void(Grabber&)>& configure = {}) {
        Grabber* grabber = nullptr;
        world.Build([&] {
            engine::GameObject& go =
                world.CreateGameObject(side == ControllerHand::Left ? "LeftHand" : "RightHand");
            go.SetLayer(2);
            go.transform().SetPosition(position);
            auto& body = go.AddComponent<engine::Rigidbody>();
            body.SetIsKinematic(true);
            body.SetUseGravity(false);
            auto& trigger = go.AddComponent<engine::SphereCollider>();
            trigger.SetRadius(reach);
            trigger.SetIsTrigger(true);
            go.AddComponent<GrabbablesInTrigger>();
            grabber = &go.AddComponent<Grabber>();
            grabber->HandSide = side;
            if (configure) configure(*grabber);
        });
        return *grabber;
    }

    // A 0.1 m box without gravity (so a free box stays where it is put) with a grabbable.
    Grabbable& MakeBox(const std::string& name, const Vector3& position,
                       const std::function<void(engine::GameObject&, Grabbable&)>& configure = {}) {
        Grabbable* grabbable = nullptr;
        world.Build([&] {
            engine::GameObject& go = world.CreateGameObject(name);
            go.transform().SetPosition(position);
            go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
            auto& body = go.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            grabbable = &go.AddComponent<Grabbable>();
            if (configure) configure(go, *grabbable);
        });
        return *grabbable;
    }

    // A recorder added after the grabbable woke (so the grabbable does not know it).
    CallbackLog& AddLateLog(Grabbable& grabbable, const std::string& label) {
        CallbackLog* made = &grabbable.gameObject().AddComponent<CallbackLog>();
        made->out = &log;
        made->label = label;
        return *made;
    }

    static engine::Rigidbody& BodyOf(Grabbable& g) { return *g.GetComponent<engine::Rigidbody>(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }

    // As many frames as make up the given game time (rounded to the nearest frame).
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    void SetGrip(ControllerHand side, float value) {
        float& grip = side == ControllerHand::Left ? bridge.LeftGrip : bridge.RightGrip;
        bool& down = side == ControllerHand::Left ? bridge.LeftGripDown : bridge.RightGripDown;
        down = grip < InputBridge::DownThreshold && value >= InputBridge::DownThreshold;
        grip = value;
    }
    // Squeezes the grip fully for one frame's edge; it stays held.
    void Squeeze(ControllerHand side) {
        SetGrip(side, 1.0f);
        Step();
        SetGrip(side, 1.0f);
    }
    // Closes the hand's grip (no press edge) and puts the object in it, as if grabbed by input.
    void Hold(Grabber& hand, Grabbable& grabbable) {
        SetGrip(hand.HandSide, 1.0f);
        SetGrip(hand.HandSide, 1.0f);
        hand.GrabGrabbable(&grabbable);
    }
    void Open(ControllerHand side) {
        SetGrip(side, 0.0f);
        Step();
    }
};

// A right hand at (0, 1, 0) holding a box there by the grip, everything started.
struct OneHandHold {
    GrabScene scene;
    Grabber& hand;
    Grabbable& box;

    explicit OneHandHold(GrabPhysics physics = GrabPhysics::Velocity,
                         GrabMechanic mechanic = GrabMechanic::Snap)
        : hand(scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0))),
          box(scene.MakeBox("Box", Vector3(0, 1, 0), [&](engine::GameObject&, Grabbable& g) {
              g.GrabPhysics = physics;
              g.GrabMechanic = mechanic;
          })) {
        scene.Step();
        scene.Hold(hand, box);
    }
};

// A grabbable whose event components are in place when it wakes, as a scene would have them.
inline Grabbable& MakeBoxWithLog(GrabScene& scene, const std::string& name, const Vector3& position,
                                 const std::function<void(engine::GameObject&, Grabbable&)>& configure = {},
                                 CallbackLog** logOut = nullptr) {
    return scene.MakeBox(name, position, [&](engine::GameObject& go, Grabbable& g) {
        auto& events = go.AddComponent<CallbackLog>();
        events.out = &scene.log;
        events.label = name;
        if (logOut) *logOut = &events;
        if (configure) configure(go, g);
    });
}

}  // namespace Torvik::grab_test
