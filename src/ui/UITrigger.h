#pragma once
#include "engine/Component.h"

namespace Torvik {

// Marks a collider (a fingertip) as something that presses UI button colliders and physical
// buttons. It has no settings and does nothing itself.
class UITrigger : public engine::Behaviour {};

}  // namespace Torvik
