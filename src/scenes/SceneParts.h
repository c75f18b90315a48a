#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/physics/Collider.h"

namespace engine {
class Rigidbody;
class World;
}  // namespace engine

namespace game {

// Small pieces the scenes built in code share.

// A child object at a local position.
engine::GameObject& Child(engine::World& world, engine::GameObject& parent, const std::string& name,
                          const engine::Vector3& localPosition = engine::Vector3(0.0f));

// A body that moves only where its transform is put, untouched by gravity: what makes tracked
// objects' colliders report contacts and trigger overlaps.
engine::Rigidbody& AddKinematicBody(engine::GameObject& object);

// A collider of type T that only reports overlaps.
template <class T>
T& AddTrigger(engine::GameObject& object) {
    T& collider = object.AddComponent<T>();
    collider.SetIsTrigger(true);
    return collider;
}

}  // namespace game
