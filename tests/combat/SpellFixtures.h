#pragma once
// A small world for the hand-combat tests: an input bridge the tests write directly, two
// controllers that take haptic impulses, a recorder of every sound that starts, and helpers for
// templates, enemies and hands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/LegacyInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "input/InputBridge.h"

namespace spelltest {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using Torvik::ControllerHand;

// The headset's 72 frames a second, one physics step each.
inline constexpr float kFrame = 1.0f / 72.0f;

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

struct HeardSound {
    std::string clip;
    Vector3 at{0.0f};
    float pitch = 1.0f;
    float time = 0.0f;  // game time when it started
};

// Hears every clip a source starts (free-standing one-shots included), with where it sounds.
class SoundRecorder : public engine::AudioBackend {
public:
    explicit SoundRecorder(std::vector<HeardSound>& out) : heard(&out) {}
    void SourceStarted(const engine::AudioSource& s) override { Note(s, *s.clip); }
    void OneShotStarted(const engine::AudioSource& s, const engine::AudioClip& clip, float) override {
        Note(s, clip);
    }

private:
    void Note(const engine::AudioSource& s, const engine::AudioClip& clip) {
        heard->push_back({clip.name(), s.transform().position(), s.pitch, engine::World::Current().time()});
    }
    std::vector<HeardSound>* heard;
};

struct SpellScene {
    std::vector<HeardSound> sounds;  // before the world, so it outlives the tear-down
    engine::World world{engine::WorldOptions{7, false}};
    engine::XRDevices& xr = world.Service<engine::XRDevices>();
    std::shared_ptr<engine::XRDevice> leftController =
        AddController(engine::InputDeviceCharacteristics::Left);
    std::shared_ptr<engine::XRDevice> rightController =
        AddController(engine::InputDeviceCharacteristics::Right);
    Torvik::InputBridge* bridge = MakeBridge();
    GameObject* holder = nullptr;

    SpellScene() {
        world.SetFixedDeltaTime(kFrame);
        world.Service<engine::AudioMixer>().SetBackend(std::make_unique<SoundRecorder>(sounds));
    }

    std::shared_ptr<engine::XRDevice> AddController(engine::InputDeviceCharacteristics hand) {
        using C = engine::InputDeviceCharacteristics;
        return xr.AddDevice({.name = "Controller",
                             .characteristics = hand | C::Controller | C::HeldInHand,
                             .haptics = engine::HapticCapabilities{1, true}});
    }

    Torvik::InputBridge* MakeBridge() {
        Torvik::InputBridge* made = nullptr;
        world.Build([&] {
            made = &world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
            made->InputSource = Torvik::XRInputSource::None;  // the tests write the fields themselves
            made->CheckFixedDeltaTime = false;
        });
        return made;
    }

    // Kept for copying: active itself under an inactive holder, so it never wakes but its copies do.
    GameObject& MakeTemplate(const std::string& name) {
        if (!holder) {
            holder = &world.CreateGameObject("Templates");
            holder->SetActive(false);
        }
        return world.CreateGameObject(name, &holder->transform());
    }

    void SetFist(ControllerHand hand, bool closed) {
        const float value = closed ? 1.0f : 0.0f;
        SetHand(hand, value, value);
    }
    void SetHand(ControllerHand hand, float grip, float trigger) {
        const bool left = hand == ControllerHand::Left;
        (left ? bridge->LeftGrip : bridge->RightGrip) = grip;
        (left ? bridge->LeftTrigger : bridge->RightTrigger) = trigger;
    }
    void SetKey(engine::KeyCode key, bool held) { world.Service<engine::LegacyInput>().SetKey(key, held); }

    void Step(int frames = 1, float frame = kFrame) {
        for (int i = 0; i < frames; ++i)
            world.Step(frame);
    }
    // As many frames as make up the given game time (rounded to the nearest frame).
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // The amplitudes of the impulses one hand received, in order.
    std::vector<float> Pulses(ControllerHand hand) const {
        const auto& device = hand == ControllerHand::Left ? leftController : rightController;
        std::vector<float> amplitudes;
        for (const auto& impulse : xr.HapticImpulses())
            if (impulse.deviceId == device->id()) amplitudes.push_back(impulse.amplitude);
        return amplitudes;
    }
    std::vector<engine::HapticImpulse> Impulses(ControllerHand hand) const {
        const auto& device = hand == ControllerHand::Left ? leftController : rightController;
        std::vector<engine::HapticImpulse> out;
        for (const auto& impulse : xr.HapticImpulses())
            if (impulse.deviceId == device->id()) out.push_back(impulse);
        return out;
    }

    int SoundsOf(const std::string& clip) const {
        int n = 0;
        for (const HeardSound& s : sounds)
            n += s.clip == clip ? 1 : 0;
        return n;
    }

    // Live copies of a template, found by the copy's name.
    std::vector<GameObject*> Copies(const std::string& templateName) {
        std::vector<GameObject*> out;
        world.ForEachObject(
            [&](GameObject& go) {
                if (go.name() == templateName + "(Clone)" && !go.destroyRequested()) out.push_back(&go);
            },
            false);
        return out;
    }
};

// Something a hand can hold, kinematic and far below everything.
inline Torvik::Grabbable& MakeCup(engine::World& world) {
    Torvik::Grabbable* grabbable = nullptr;
    world.Build([&] {
        GameObject& go = world.CreateGameObject("Cup");
        go.transform().SetPosition(Vector3(0.0f, -5.0f, 0.0f));
        go.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        go.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        grabbable = &go.AddComponent<Torvik::Grabbable>();
    });
    return *grabbable;
}

inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 0.5f) {
    return engine::AudioClip::Create(name, seconds);
}

}  // namespace spelltest
