#pragma once
// What the builders of "SceneFiringRange" share.
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {
class AudioClip;
class GameObject;
class World;
}  // namespace engine

namespace Torvik {
class Grabbable;
class VRUtils;
}  // namespace Torvik

namespace game {

struct PlayerRig;

// Layers of the range: what bodies stand on, and what carries guns and ammunition (no shot's ray
// hits it, so a gun never hits itself or the magazine in a hand).
inline constexpr int kRangeGroundLayer = 8;
inline constexpr int kRangeWeaponLayer = 11;
// The layers a shot's ray and a ray-cast bullet's completion hit.
inline constexpr int kRangeShotLayers = (1 << 0) | (1 << kRangeGroundLayer);

// Where the shooter stands to shoot (the rig at the origin, facing +z): the right hand's spot.
inline const engine::Vector3 kRangeAimFrom(0.25f, 1.35f, 0.45f);

struct RangeKit {
    engine::World& world;
    Torvik::VRUtils& utils;
    const PlayerRig& rig;
    // Templates (under the resources' hidden root).
    engine::GameObject* bulletHole = nullptr;
    engine::GameObject* casing = nullptr;
    engine::GameObject* round = nullptr;
    engine::GameObject* pistolClip = nullptr;
    engine::GameObject* rifleClip = nullptr;
    engine::GameObject* shotgunShell = nullptr;
    engine::GameObject* brokenCrate = nullptr;
};

engine::GameObject& RangeTemplate(RangeKit& kit, const std::string& name);
std::shared_ptr<engine::AudioClip> RangeClip(const std::string& name, float seconds = 0.3f);
// A grabbable object: a box of the given size with a body and a kinematic, snapping grab.
Torvik::Grabbable& RangeItem(engine::World& world, const std::string& name, const engine::Vector3& at,
                             const engine::Vector3& size, engine::GameObject* parent = nullptr);

// The templates of the guns' effects and ammunition.
void BuildAmmoTemplates(RangeKit& kit);
// The guns: pistol, revolver and shotgun on the table, the rifle in its rack.
void BuildPistol(RangeKit& kit);
void BuildRevolver(RangeKit& kit);
void BuildShotgun(RangeKit& kit);
void BuildRifle(RangeKit& kit);
// Downrange: crates, plates, the hanging target, the dummy, the ball, the launcher and its plate.
void BuildTargets(RangeKit& kit);
// Beside the table: the bow on its stand and its three targets, two explosive barrels among crates,
// a knife and a dummy to stab, a marker and its board, a laser sword and a wall.
void BuildArms(RangeKit& kit);
// The arrow the bow draws from the resources ("Arrow2").
void RegisterArrowTemplate();

}  // namespace game
