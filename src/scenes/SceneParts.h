#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"

namespace engine {
class ConfigurableJoint;
class Rigidbody;
}  // namespace engine

namespace game {

// Small pieces the scenes built in code share.

// A child object at a local position.
engine::GameObject& Child(engine::World& world, engine::GameObject& parent, const std::string& name,
                          const engine::Vector3& localPosition = engine::Vector3(0.0f));

// A box of the scene's fixed geometry: static, on the given layer, centred on center.
engine::GameObject& StaticBox(engine::World& world, const std::string& name, const engine::Vector3& center,
                              const engine::Vector3& size, int layer);

// A body that moves only where its transform is put, untouched by gravity: what makes tracked
// objects' colliders report contacts and trigger overlaps.
engine::Rigidbody& AddKinematicBody(engine::GameObject& object);

// A joint that lets the object slide along its x axis, at most `travel` either side of `anchor` (in
// the world), and holds it in every other way: a drawer or a slider's handle.
engine::ConfigurableJoint& AddSlideJoint(engine::GameObject& object, const engine::Vector3& anchor,
                                         float travel);

// A collider of type T that only reports overlaps.
template <class T>
T& AddTrigger(engine::GameObject& object) {
    T& collider = object.AddComponent<T>();
    collider.SetIsTrigger(true);
    return collider;
}

// The component of type T on the object found by name or path, or null when either is missing.
template <class T>
T* FindPart(engine::World& world, const char* path) {
    engine::GameObject* object = world.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace game
