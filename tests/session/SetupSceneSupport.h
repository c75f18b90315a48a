#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "support/TempDirectory.h"

namespace game::testing {

// Two hand controllers that take haptic impulses on channel 0, in a world's device layer.
struct PulsingControllers {
    using C = engine::InputDeviceCharacteristics;

    explicit PulsingControllers(engine::World& world) : xr(world.Service<engine::XRDevices>()) {}

    std::shared_ptr<engine::XRDevice> Add(const std::string& name, C side) {
        return xr.AddDevice({.name = name,
                             .characteristics = side | C::Controller | C::HeldInHand,
                             .haptics = engine::HapticCapabilities{1, true}});
    }
    // The impulses a device took, oldest first.
    std::vector<engine::HapticImpulse> ImpulsesOf(const engine::XRDevice& device) const {
        std::vector<engine::HapticImpulse> taken;
        for (const auto& impulse : xr.HapticImpulses())
            if (impulse.deviceId == device.id()) taken.push_back(impulse);
        return taken;
    }

    engine::XRDevices& xr;
    std::shared_ptr<engine::XRDevice> left = Add("Left", C::Left);
    std::shared_ptr<engine::XRDevice> right = Add("Right", C::Right);
};

// The world's preferences in a file of their own, whose saves can be made to fail.
class PreferencesFile {
public:
    explicit PreferencesFile(engine::World& world) : prefs(world.Service<engine::Preferences>()) {
        prefs.Open(file());
    }
    std::filesystem::path file() const { return dir.path() / "prefs.json"; }
    // What a fresh load of the file reads.
    engine::PreferenceStore OnDisk() const { return engine::PreferenceStore(file()); }
    void FailSaves(bool fail) {
        prefs.store().SetFaultHook(
            fail ? engine::PreferenceStore::FaultHook([](engine::SavePhase) { return false; }) : nullptr);
    }
    bool HasUnsavedChanges() { return prefs.store().HasUnsavedChanges(); }

private:
    testsupport::TempDirectory dir{"setup-scene-test"};
    engine::Preferences& prefs;
};

// A scene that builds nothing, registered under a name of a test's own, for seeing a component load
// the scene it names.
inline std::string StubScene(const std::string& name) {
    if (!engine::SceneManager::IsRegistered(name))
        engine::SceneManager::Register(name, [](engine::World&) {});
    return name;
}

// Runs one frame and names the scene it loaded, or "" when none loaded.
inline std::string SceneLoadedByNextFrame(engine::World& world, float frameTime = 1.0f / 72.0f) {
    const size_t before = world.scenes().loadHistory().size();
    world.Step(frameTime);
    const auto& history = world.scenes().loadHistory();
    return history.size() > before ? history.back() : std::string();
}

}  // namespace game::testing
