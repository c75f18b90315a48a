#pragma once
#include "engine/World.h"
#include "engine/xr/InputDeviceCharacteristics.h"
#include "scenes/DeviceScript.h"
#include "scenes/SceneOperator.h"

namespace game {

// The operator of a sandbox scene whose own scripted player works it on the run's devices (the
// headset and both hand controllers), unless a --devices file replaces that player: then the file
// plays and the run lasts kUnscriptedSeconds. Player has SetDevices(head, left, right),
// BeforeFrame(world, now), length() and finished(now).
template <class Player>
class ScriptedSceneOperator : public SceneOperator {
public:
    // A run driven by a devices file has no script of its own to measure.
    static constexpr double kUnscriptedSeconds = 10.0;

    ScriptedSceneOperator(const ArenaOptions& options, const DeviceScript& script)
        : scripted(!options.devicesFile) {
        using C = engine::InputDeviceCharacteristics;
        player.SetDevices(script.ConnectedDevice(C::HeadMounted),
                          script.ConnectedDevice(C::Left | C::Controller | C::HeldInHand),
                          script.ConnectedDevice(C::Right | C::Controller | C::HeldInHand));
    }

    double DefaultSeconds(const ArenaOptions& /*options*/) const override {
        return scripted ? player.length() : kUnscriptedSeconds;
    }
    void BeforeFrame(engine::World& world, float /*frameTime*/) override {
        const double now = world.unscaledTimeAsDouble();
        if (scripted) player.BeforeFrame(world, now);
        finished = scripted && player.finished(now);
    }
    bool Finished() const override { return finished; }

protected:
    Player player;

private:
    bool scripted;
    bool finished = false;
};

}  // namespace game
