/*
 * Turns physics hits under the pointer into ray-cast results, in the order the query returns them.
 * Sorting order and depth keep their default 0, so against canvases of order 0 the nearer hit
 * wins, and canvases of higher order come first.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

Camera* PhysicsRaycaster::eventCamera() const {
    return GetComponent<Camera>();
}

void PhysicsRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* camera = eventCamera();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData.position, 0.0f));
    const float farthest = camera->farClipPlane - camera->nearClipPlane;
    // Layers must be in both masks: 0b0111 and 0b0110 leave 0b0110. The default eventMask passes
    // the culling mask unchanged.
    const int mask = camera->cullingMask & eventMask;
    if (mask == 0 || !(farthest > 0.0f)) return;
    int index = 0;
    for (const RaycastHit& hit : Physics::RaycastAll(ray, farthest, mask)) {
        Collider* collider = hit.collider.get();
        if (!collider) continue;
        RaycastResult result;
        result.gameObject = &collider->gameObject();
        result.module = this;
        result.distance = hit.distance;
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        // Advances only for hits that are kept, so skipped colliders leave no gaps.
        result.index = index++;
        results.push_back(std::move(result));
    }
}

}  // namespace engine
