#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Torvik {

class Grabbable;

// Marks a child collider as part of a parent grabbable, so a hand that touches it grabs the parent.
class GrabbableChild : public engine::Behaviour {
public:
    engine::Ref<Grabbable> ParentGrabbable;
};

}  // namespace Torvik
