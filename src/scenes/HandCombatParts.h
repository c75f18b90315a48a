#pragma once
#include <string>

#include "engine/Math.h"
#include "session/VRCrystal.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

struct PlayerRig;
class VREnemyAI;
class VRSpecialAttackManager;

// What the scenes built in code share to let the player fight with the hands: spells, punches and
// crystals (the templates are the arena's: RegisterArenaTemplates).

// Names the spell, hand-strike, crystal and enemy-attack layers and keeps each to what it may meet.
void SetUpHandCombatLayers(engine::World& world);

// Makes `object` the player's spellcaster on the rig's head and hand anchors, with four slots:
// "Fireball" (right hand up), "IceShard" (right hand out to the side), "LightBlast" (left hand up)
// and a locked "Thunder" (left hand out to the side), each with its cost, speed and template.
// The object must come before the rig in the scene: the manager starts while the physical hands
// still hang under their anchors, where it finds their hand controllers.
VRSpecialAttackManager& BuildSpellcaster(engine::GameObject& object, const PlayerRig& rig);

// Gives each physical hand of the rig its punch (a hand interaction over a trigger at the knuckles
// that meets enemies) and the volume that touches crystals: tagged "Hand", under the hand's own
// grabber, so a crystal sees whether that hand holds something.
void ArmPhysicalHands(engine::World& world, const PlayerRig& rig);

// A crystal of the given type, a small trigger on the crystal layer.
engine::GameObject& BuildCrystal(engine::World& world, CrystalType type, const engine::Vector3& position);

// An enemy to practise on: it stands where it is put (no agent), is active from its start, never
// retreats, and takes spell tags; a 0.3 m capsule 1.8 m tall on the enemy layer.
VREnemyAI& BuildTargetEnemy(engine::World& world, const std::string& name, const engine::Vector3& position);

// The crystal's object name for its type ("Crystal BlueLife", ...).
std::string CrystalName(CrystalType type);

}  // namespace game
