#include "grab/GrabbablesInTrigger.h"

#include "engine/physics/Collider.h"
#include "grab/Grabbable.h"

namespace Torvik {

void GrabbablesInTrigger::Start() {}
void GrabbablesInTrigger::Update() {}
void GrabbablesInTrigger::OnTriggerEnter(engine::Collider&) {}
void GrabbablesInTrigger::OnTriggerExit(engine::Collider&) {}
void GrabbablesInTrigger::AddNearbyGrabbable(engine::Collider*, Grabbable*) {}
void GrabbablesInTrigger::RemoveNearbyGrabbable(engine::Collider*, Grabbable*) {}
void GrabbablesInTrigger::RemoveNearbyGrabbable(Grabbable*) {}
void GrabbablesInTrigger::AddValidRemoteGrabbable(engine::Collider*, Grabbable*) {}
void GrabbablesInTrigger::RemoveValidRemoteGrabbable(engine::Collider*, Grabbable*) {}

}  // namespace Torvik
