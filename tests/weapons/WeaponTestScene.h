#pragma once
// Builders shared by the weapon tests, on top of the grab tests' world (an input bridge the tests
// write, hands, boxes) at the headset's frame rate.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XRDevices.h"
#include "grab/GrabTestScene.h"
#include "weapons/Damageable.h"
#include "weapons/RaycastWeapon.h"

namespace Torvik::weapon_test {

using namespace grab_test;

using Configure = std::function<void(engine::GameObject&)>;

// A template kept where scenes keep theirs (under the hidden resources root): it never wakes, and
// a copy of it is active.
inline engine::GameObject& MakeTemplate(engine::World& world, const std::string& name,
                                        const Configure& configure = {}) {
    engine::GameObject* made = nullptr;
    world.Build([&] {
        made = &world.CreateGameObject(name, &world.Service<engine::ResourceStore>().root().transform());
        if (configure) configure(*made);
    });
    return *made;
}

// A 0.5 m crate with a gravity-free body and a Damageable.
inline Damageable& MakeCrate(engine::World& world, const std::string& name, const Vector3& position,
                             const std::function<void(engine::GameObject&, Damageable&)>& configure = {}) {
    Damageable* made = nullptr;
    world.Build([&] {
        engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f));
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        made = &go.AddComponent<Damageable>();
        if (configure) configure(go, *made);
    });
    return *made;
}

// A static wall: a box collider without a body.
inline engine::GameObject& MakeWall(engine::World& world, const std::string& name, const Vector3& position,
                                    const Vector3& size) {
    engine::GameObject* made = nullptr;
    world.Build([&] {
        made = &world.CreateGameObject(name);
        made->transform().SetPosition(position);
        made->AddComponent<engine::BoxCollider>().SetSize(size);
        made->isStatic = true;
    });
    return *made;
}

// Records the name of every clip a source starts playing.
class SoundLog : public engine::AudioBackend {
public:
    std::vector<std::string> started;
    void SourceStarted(const engine::AudioSource& source) override {
        if (source.clip) started.push_back(source.clip->name());
    }
    int Count(const std::string& clip) const {
        int n = 0;
        for (const auto& s : started)
            n += s == clip ? 1 : 0;
        return n;
    }
};

inline SoundLog& ListenToSounds(engine::World& world) {
    auto log = std::make_unique<SoundLog>();
    SoundLog& made = *log;
    world.Service<engine::AudioMixer>().SetBackend(std::move(log));
    return made;
}

inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 1.0f) {
    return engine::AudioClip::Create(name, seconds);
}

// The two hand controllers as devices that take haptic pulses and report an angular velocity.
struct Controllers {
    std::shared_ptr<engine::XRDevice> left;
    std::shared_ptr<engine::XRDevice> right;

    explicit Controllers(engine::World& world) {
        using C = engine::InputDeviceCharacteristics;
        auto& xr = world.Service<engine::XRDevices>();
        left = xr.AddDevice({.name = "Left",
                             .characteristics = C::Left | C::Controller | C::HeldInHand,
                             .haptics = engine::HapticCapabilities{1, true}});
        right = xr.AddDevice({.name = "Right",
                              .characteristics = C::Right | C::Controller | C::HeldInHand,
                              .haptics = engine::HapticCapabilities{1, true}});
    }
    static std::vector<float> Pulses(engine::World& world, const engine::XRDevice& device) {
        std::vector<float> amplitudes;
        for (const auto& impulse : world.Service<engine::XRDevices>().HapticImpulses())
            if (impulse.deviceId == device.id()) amplitudes.push_back(impulse.amplitude);
        return amplitudes;
    }
};

// A pistol-sized gun at `position` facing +z: a box with a gravity-free body, a grabbable and a
// weapon whose muzzle sits 0.2 m ahead of it and whose ray hits the default layer.
inline RaycastWeapon& MakeGun(
    engine::World& world, const std::string& name, const Vector3& position,
    const std::function<void(engine::GameObject&, RaycastWeapon&)>& configure = {}) {
    RaycastWeapon* made = nullptr;
    world.Build([&] {
        engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.05f, 0.1f, 0.3f));
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        go.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::Kinematic;
        made = &go.AddComponent<RaycastWeapon>();
        engine::GameObject& muzzle = world.CreateGameObject("Muzzle", &go.transform());
        muzzle.transform().SetLocalPosition(Vector3(0, 0, 0.2f));
        made->MuzzlePointTransform = &muzzle.transform();
        made->ValidLayers = 1 << 0;
        made->FiringRate = 0.0f;
        made->SlowMoRateOfFire = 0.0f;
        if (configure) configure(go, *made);
    });
    return *made;
}

inline int CountObjectsNamed(engine::World& world, const std::string& name) {
    int n = 0;
    world.ForEachObject(
        [&](engine::GameObject& go) {
            if (go.name() == name && !go.destroyRequested()) ++n;
        },
        false);
    return n;
}

}  // namespace Torvik::weapon_test
