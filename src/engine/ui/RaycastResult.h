#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class BaseRaycaster;
class GameObject;

// One thing a pointer ray met: a UI graphic (from a canvas's graphic ray caster) or a collider
// (from a camera's physics ray caster). Weak references, so a kept result never dangles.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    // Along the ray, from its origin on the event camera's near plane.
    float distance = 0.0f;
    Vector3 worldPosition{0.0f};
    Vector3 worldNormal{0.0f};
    // The canvas's sorting order; 0 for colliders.
    int sortingOrder = 0;
    // Within one canvas: the later in hierarchy order (drawn on top), the higher.
    int depth = 0;
    // The place in its ray caster's own list of hits.
    int index = 0;

    bool isValid() const { return gameObject && module; }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
