/*
 * Shifts the grab points below this object by the difference between two hand-model offsets, with
 * separate values for right and left. The shift is relative to the current pose, so calling
 * ApplyGrabPointUpdate again after Start would add it a second time.
 */
#include "grab/HalvoGrabpointUpdater.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "grab/GrabPoint.h"

namespace Torvik {

void HalvoGrabpointUpdater::Start() {
    ApplyGrabPointUpdate();
}

void HalvoGrabpointUpdater::ApplyGrabPointUpdate() {
    for (GrabPoint* point : GetComponentsInChildren<GrabPoint>(true)) {
        // A point valid for both hands takes the right-hand offsets; one valid for neither stays
        // where it is.
        bool right = point->RightHandIsValid;
        if (!right && !point->LeftHandIsValid) continue;
        const engine::Vector3& priorPosition =
            right ? PriorModelOffsetRightPosition : PriorModelOffsetLeftPosition;
        const engine::Vector3& newPosition = right ? NewModelOffsetRightPosition : NewModelOffsetLeftPosition;
        const engine::Vector3& priorRotation =
            right ? PriorModelOffsetRightRotation : PriorModelOffsetLeftRotation;
        const engine::Vector3& newRotation = right ? NewModelOffsetRightRotation : NewModelOffsetLeftRotation;
        engine::Transform& t = point->transform();
        // With the default right-hand values a point at the local origin moves to (-0.018, 0.051,
        // 0.041).
        t.SetLocalPosition(t.localPosition() + priorPosition - newPosition);
        // Order matters: the result times the new offset equals the old rotation times the prior
        // offset.
        t.SetLocalRotation(t.localRotation() * engine::Euler(priorRotation) *
                           engine::Inverse(engine::Euler(newRotation)));
    }
}

}  // namespace Torvik
