/*
 * Takes the object's local scale, resets it to one and puts the old scale on a new child for the
 * visuals and into the box collider's own dimensions. A second call returns early, because the
 * scale is already one.
 */
#include "controls/FixNonUniformScale.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Torvik {

using engine::Vector3;

void FixNonUniformScale::MakeUniform() {
    Vector3 s = transform().localScale();
    // A uniform scale such as (2, 2, 2) is moved too; only a scale within about 1e-5 of one is
    // left.
    if (engine::SqrMagnitude(s - Vector3(1.0f)) < 1e-10f) return;
    alreadyFixed = true;
    transform().SetLocalScale(Vector3(1.0f));

    engine::World& world = engine::World::Current();
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        engine::GameObject& child = world.CreateGameObject("Renderer");
        if (auto* filter = GetComponent<engine::MeshFilter>()) {
            // The mesh has to be handed over before the filter is destroyed.
            child.AddComponent<engine::MeshFilter>().sharedMesh = filter->sharedMesh;
            world.DestroyImmediate(filter);
        }
        child.AddComponent<engine::MeshRenderer>().SetSharedMaterial(renderer->sharedMaterial());
        child.transform().SetParent(&transform(), false);
        child.transform().SetLocalPositionAndRotation(Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
        child.transform().SetLocalScale(s);
        world.DestroyImmediate(renderer);
    }
    // The box keeps the shape it had under the scale.
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        // A unit box under scale (2, 1, 3) gets size (2, 1, 3).
        box->SetCenter(box->center() * s);
        box->SetSize(box->size() * s);
    }
}

}  // namespace Torvik
