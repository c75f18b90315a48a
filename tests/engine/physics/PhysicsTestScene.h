/*
 * Builds static boxes and dynamic balls in a given world and records contact callbacks as text. A
 * test makes its objects, adds a ContactLog to one of them, points it at a vector of strings,
 * steps the world and then counts exact lines with Count.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Has no Rigidbody, so the box stays put unless the test adds one. The size goes into the
// collider, and the transform keeps its scale.
inline engine::GameObject& MakeBox(engine::World& world, const std::string& name, const engine::Vector3& pos,
                                   const engine::Vector3& size = engine::Vector3(1.0f)) {
    engine::GameObject& go = world.CreateGameObject(name);
    go.transform().SetPosition(pos);
    go.AddComponent<engine::BoxCollider>().SetSize(size);
    return go;
}

inline engine::GameObject& MakeBall(engine::World& world, const std::string& name, const engine::Vector3& pos,
                                    float radius = 0.5f) {
    engine::GameObject& go = world.CreateGameObject(name);
    go.transform().SetPosition(pos);
    go.AddComponent<engine::Rigidbody>();
    go.AddComponent<engine::SphereCollider>().SetRadius(radius);
    return go;
}

// Writes every contact callback it gets as "object:Kind(other)".
class ContactLog : public engine::Behaviour {
public:
    // Not owned. The vector has to stay alive while callbacks can arrive; with null, notes are
    // dropped.
    std::vector<std::string>* out = nullptr;
    // This and the next two values come from the latest OnCollisionEnter and are overwritten by
    // the next one.
    float velocityYAtEnter = 0.0f;
    engine::Vector3 relativeVelocityAtEnter{0.0f};
    int contactsAtEnter = 0;

    void OnCollisionEnter(const engine::Collision& c) override {
        Note("CollisionEnter", c.gameObject->name());
        // Reads the velocity during the callback. Without a Rigidbody on this object the field
        // keeps its old value.
        if (auto* rb = GetComponent<engine::Rigidbody>()) velocityYAtEnter = rb->velocity().y;
        relativeVelocityAtEnter = c.relativeVelocity;
        contactsAtEnter = c.contactCount();
    }
    void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", c.gameObject->name()); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c.gameObject->name()); }
    void OnTriggerEnter(engine::Collider& c) override { Note("TriggerEnter", c.gameObject().name()); }
    void OnTriggerStay(engine::Collider& c) override { Note("TriggerStay", c.gameObject().name()); }
    void OnTriggerExit(engine::Collider& c) override { Note("TriggerExit", c.gameObject().name()); }

private:
    void Note(const char* kind, const std::string& other) {
        if (out) out->push_back(gameObject().name() + ":" + kind + "(" + other + ")");
    }
};

// Compares whole lines, so the text must be complete, such as "Cart:TriggerEnter(Zone)".
inline int Count(const std::vector<std::string>& notes, const std::string& text) {
    int n = 0;
    for (const auto& s : notes)
        n += s == text ? 1 : 0;
    return n;
}

}  // namespace physics_test
