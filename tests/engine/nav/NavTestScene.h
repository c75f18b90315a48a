#pragma once
#include "engine/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"

namespace navtest {

using namespace engine;

// A box collider of the given world centre and size, static and marked for the bake unless told.
inline GameObject& AddBox(World& world, const std::string& name, const Vector3& center, const Vector3& size,
                          NavMeshArea area = NavMeshArea::Walkable, bool isStatic = true,
                          bool marked = true) {
    GameObject& go = world.CreateGameObject(name);
    go.isStatic = isStatic;
    go.transform().SetPosition(center);
    go.AddComponent<BoxCollider>().SetSize(size);
    if (marked) go.AddComponent<NavMeshSourceTag>().area = area;
    return go;
}

// A flat floor whose top is at y = 0.
inline GameObject& AddFloor(World& world, float width, float depth, const Vector3& at = Vector3(0.0f)) {
    return AddBox(world, "Floor", at + Vector3(0.0f, -0.5f, 0.0f), Vector3(width, 1.0f, depth));
}

inline NavMeshAgent& AddAgent(World& world, const Vector3& at, const std::string& name = "Agent") {
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetPosition(at);
    return go.AddComponent<NavMeshAgent>();
}

inline float Horizontal(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace navtest
