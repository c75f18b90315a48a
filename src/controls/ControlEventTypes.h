#pragma once
#include "engine/Event.h"
#include "engine/Math.h"

namespace Torvik {

// Scene-bound callback list taking a 2-vector (a joystick's position in -1..1).
using Vector2Event = engine::Event<engine::Vector2>;

}  // namespace Torvik
