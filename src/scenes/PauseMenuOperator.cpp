/*
 * Plays a pause and resume by writing controller features before each world step and reading the
 * game manager after it. Nothing is written until a controller is set and the pause time is
 * reached.
 */
#include "scenes/PauseMenuOperator.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevice.h"
#include "scenes/ControllerAiming.h"
#include "session/VRGameManager.h"

namespace game {
namespace {
// Where the right hand is held in tracking space while it points.
const engine::Vector3 kHandAt(0.2f, 1.3f, 0.3f);
constexpr const char* kResumeButtonPath = "PauseCanvas/ResumeButton";
}  // namespace

PauseMenuOperator::PauseMenuOperator(double pauseAt) : at(pauseAt) {}

void PauseMenuOperator::BeforeFrame(engine::World& world, double now) {
    if (!controller || now < at) return;
    // One frame down, then up: the bridge sees one press.
    controller->SetFeatureValue(engine::CommonUsages::primary2DAxisClick, !stickClicked);
    stickClicked = true;
    engine::GameObject* button = world.Find(kResumeButtonPath);
    engine::GameObject* space = world.Find("TrackingSpace");
    if (button && space)
        AimControllerAt(*controller, space->transform(), kHandAt, button->transform().position());
    // With a pause at 10 s the trigger is down from 11.0 up to but not including 11.1. It is
    // written every frame, so the first frame past the window releases it.
    const double pullFrom = at + kResumeDelay;
    const bool pulling = now >= pullFrom && now < pullFrom + kPull;
    controller->SetFeatureValue(engine::CommonUsages::trigger, pulling ? 1.0f : 0.0f);
}

void PauseMenuOperator::AfterFrame(double now) {
    VRGameManager* manager = VRGameManager::Instance.get().get();
    if (!manager) return;
    if (manager->isPaused() && !pauseStart) pauseStart = now;
    // Needs a recorded start, so running before the pause is not taken for a resume. Both times
    // are set once; later pauses change neither.
    if (!manager->isPaused() && pauseStart && !pauseEnd) pauseEnd = now;
}

}  // namespace game
