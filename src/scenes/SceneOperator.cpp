/*
 * Picks the operator that plays a loaded scene, and the device script a scene falls back on.
 * MakeSceneOperator is a chain of tests in which the first match returns, so the order is part of
 * the behaviour: the first-start flow, one sandbox that must come before the session test, worlds
 * that hold a session, then single scenes by name, and last an idle operator. SceneDevicesFile is
 * a separate lookup by name alone, so a new scene may need an entry in both.
 */
#include "scenes/SceneOperator.h"

#include "scenes/ControlsSandboxScene.h"
#include "scenes/ControlsSandboxSceneOperator.h"
#include "scenes/DeviceSandboxOperator.h"
#include "scenes/DeviceSandboxScene.h"
#include "scenes/FiringRangeOperator.h"
#include "scenes/FiringRangeScene.h"
#include "scenes/FirstStartOperator.h"
#include "scenes/GrabCourseOperator.h"
#include "scenes/GrabCourseScene.h"
#include "scenes/HandsSandboxOperator.h"
#include "scenes/HandsSandboxScene.h"
#include "scenes/MovementCourseOperator.h"
#include "scenes/MovementCourseScene.h"
#include "scenes/RigCourseOperator.h"
#include "scenes/RigCourseScene.h"
#include "scenes/SessionObserver.h"
#include "scenes/SessionOperator.h"
#include "scenes/SetupScenes.h"
#include "scenes/SpellsSandboxOperator.h"
#include "scenes/SpellsSandboxScene.h"
#include "scenes/TorvikDemoOperator.h"
#include "scenes/TorvikDemoScene.h"
#include "scenes/UISandboxScene.h"
#include "scenes/UISandboxSceneOperator.h"

namespace game {
namespace {
bool IsFirstStartScene(const std::string& scene) {
    return scene == kLanguageSceneName || scene == kSetHeightSceneName || scene == kCalibrationSceneName ||
           scene == kDemoSceneName;
}

// A run that starts in the tutorial shows its way out; one that passes it goes on to the fight.
FirstStartChoices FirstStartChoicesFor(const ArenaOptions& options) {
    FirstStartChoices choices;
    choices.language = options.language;
    choices.heightCm = options.height;
    // True only for a run begun directly in the demo scene; with fromStart set it is false even if
    // options.scene names that scene.
    choices.leaveByExit = !options.fromStart && options.scene == kDemoSceneName;
    return choices;
}

// A scene without an operator of its own runs untouched.
class IdleSceneOperator : public SceneOperator {
public:
    double DefaultSeconds(const ArenaOptions&) const override { return 1.0; }
};
}  // namespace

std::unique_ptr<SceneOperator> MakeSceneOperator(engine::World& world, const ArenaOptions& options,
                                                 const DeviceScript& script) {
    if (options.fromStart || IsFirstStartScene(options.scene))
        return std::make_unique<FirstStartOperator>(world, options, script, FirstStartChoicesFor(options));
    // The spells sandbox keeps a game manager for its score, but plays no session.
    if (options.scene == kSpellsSandboxSceneName) return std::make_unique<SpellsSandboxOperator>();
    // This looks at the world's contents, not the scene's name, so a scene named further down
    // would get the session operator if it held a session.
    if (SessionObserver::HasSession(world)) return std::make_unique<SessionOperator>(options, script);
    if (options.scene == kRigCourseSceneName) return std::make_unique<RigCourseOperator>();
    if (options.scene == kHandsSandboxSceneName) return std::make_unique<HandsSandboxOperator>();
    if (options.scene == kGrabCourseSceneName) return std::make_unique<GrabCourseOperator>();
    if (options.scene == kUISandboxSceneName)
        return std::make_unique<UISandboxSceneOperator>(options, script);
    if (options.scene == kControlsSandboxSceneName)
        return std::make_unique<ControlsSandboxSceneOperator>(options, script);
    if (options.scene == kMovementCourseSceneName) return std::make_unique<MovementCourseOperator>();
    if (options.scene == kDeviceSandboxSceneName) return std::make_unique<DeviceSandboxOperator>();
    if (options.scene == kFiringRangeSceneName) return std::make_unique<FiringRangeOperator>(options, script);
    if (options.scene == kTorvikDemoSceneName) return std::make_unique<TorvikDemoOperator>();
    // An unknown scene name ends here, so the caller gets an operator in every case and never
    // null.
    return std::make_unique<IdleSceneOperator>();
}

std::optional<std::filesystem::path> SceneDevicesFile(const std::string& scene) {
    if (scene == kRigCourseSceneName) return RigCourseScriptPath();
    if (scene == kSpellsSandboxSceneName) return SpellsSandboxScriptPath();
    if (scene == kHandsSandboxSceneName) return HandsSandboxScriptPath();
    if (scene == kGrabCourseSceneName) return GrabCourseScriptPath();
    if (scene == kMovementCourseSceneName) return MovementCourseScriptPath();
    if (scene == kDeviceSandboxSceneName) return DeviceSandboxScriptPath();
    if (scene == kTorvikDemoSceneName) return TorvikDemoScriptPath();
    // Scenes that have an operator above but no entry here, such as the UI sandbox and the firing
    // range, also end up unset.
    return std::nullopt;
}

}  // namespace game
