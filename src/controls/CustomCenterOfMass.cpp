/*
 * Start looks up the body, then passes the result of GetCenterOfMass to SetCenterOfMass, so an
 * override of either virtual method changes what is applied.
 */
#include "controls/CustomCenterOfMass.h"

#include "engine/CopyMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Torvik {

void CustomCenterOfMass::Start() {
    massBody = GetComponent<engine::Rigidbody>();
    SetCenterOfMass(GetCenterOfMass());
}

void CustomCenterOfMass::OnCopied(engine::CopyMap& map) {
    map.Remap(CenterOfMassTransform);
    // Drops the body reference carried over from the source; Start looks it up again.
    massBody.reset();
}

engine::Vector3 CustomCenterOfMass::GetCenterOfMass() {
    if (engine::Transform* marker = CenterOfMassTransform.get()) return marker->localPosition();
    return CenterOfMass;
}

void CustomCenterOfMass::SetCenterOfMass(engine::Vector3 center) {
    if (engine::Rigidbody* body = massBody.get()) body->SetCenterOfMass(center);
}

}  // namespace Torvik
