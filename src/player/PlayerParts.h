#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class CharacterController;
class CopyMap;
class GameObject;
class Object;
class Rigidbody;
}  // namespace engine

namespace Torvik {

class PlayerClimbing;
class PlayerGravity;
class SmoothLocomotion;

// The parts of the player rig that the held movement tools push, found under the object tagged
// "Player" when a tool starts, and the one way a tool displaces the player: through smooth
// locomotion's move for a character-controller player, by the controller itself without smooth
// locomotion. A rigid-body player is pushed by forces on its body instead.
struct PlayerParts {
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<PlayerGravity> playerGravity;
    engine::Ref<PlayerClimbing> playerClimbing;

    // Logs "No player object found." when no object is tagged "Player".
    bool Find();
    bool IsRigidbodyPlayer() const;
    // The player's rigid body; smooth locomotion may build it after the tool started.
    engine::Rigidbody* Rigidbody();
    void Move(const engine::Vector3& displacement);
    // Gravity off or on for one requester (see PlayerGravity), when the player has gravity.
    void ToggleGravity(bool on, const engine::Object& requester);
    void Remap(engine::CopyMap& map);

private:
    engine::Ref<engine::Rigidbody> playerRigidbody;
};

}  // namespace Torvik
