#pragma once
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "input/SavedPose.h"

namespace engine {
class GameObject;
class Rigidbody;
class Text;
class Transform;
}  // namespace engine

namespace Torvik {

class Grabbable;
class Grabber;
class ProjectileLauncher;

// The framework's demonstration scene: greeting lines on the in-world log, a launcher whose live shots
// are limited, ammunition handed straight into a hand, loose items put back where they started, a
// joystick's and a power slider's labels, and four spinning cubes. Its operations are bound to the
// scene's buttons, slider, joystick and grab events.
class DemoScript : public engine::Behaviour {
public:
    engine::Ref<engine::Text> LabelToUpdate;
    engine::Ref<ProjectileLauncher> DemoLauncher;
    int MaxLaunchedObjects = 5;
    engine::Ref<engine::Text> JoystickText;
    engine::Ref<engine::GameObject> AmmoObject;
    engine::Ref<engine::Transform> ItemsHolder;

    // Fires the launcher at its current force and remembers the shot; once more than
    // MaxLaunchedObjects are remembered, the oldest is destroyed first. Nothing without a launcher.
    void ShootLauncher();
    // A copy of AmmoObject put into the grabber's hand, its grab point in the palm and its grab ring
    // removed. Nothing without a grabber.
    void GrabAmmo(Grabber* grabber);
    // Puts back every saved item that is not held and still lies under ItemsHolder, at rest.
    void ResetGrabbables();
    void UpdateJoystickText(float x, float y);
    void UpdateSliderText(float percent);

    int launchedCount() const { return static_cast<int>(launched.size()); }
    int ammoCount() const { return static_cast<int>(ammo.size()); }

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void SaveItemPoses();
    void FindGravityCubes();

    std::vector<engine::Ref<engine::GameObject>> launched;
    std::vector<std::pair<engine::Ref<Grabbable>, SavedPose>> savedPoses;
    std::vector<std::pair<engine::Ref<engine::Rigidbody>, engine::Vector3>> spinningCubes;
    std::vector<engine::Ref<Grabbable>> ammo;
};

}  // namespace Torvik
