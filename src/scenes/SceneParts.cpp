#include "scenes/SceneParts.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"

namespace game {

engine::GameObject& Child(engine::World& world, engine::GameObject& parent, const std::string& name,
                          const engine::Vector3& localPosition) {
    engine::GameObject& child = world.CreateGameObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

engine::Rigidbody& AddKinematicBody(engine::GameObject& object) {
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    return body;
}

}  // namespace game
