#pragma once
#include "engine/Event.h"

namespace Torvik {

class Grabbable;
class Grabber;

// Scene-bound callback lists of the grab components.
using GrabbableEvent = engine::Event<Grabbable*>;
using GrabberEvent = engine::Event<Grabber*>;
using FloatEvent = engine::Event<float>;
using FloatFloatEvent = engine::Event<float, float>;
using PlainEvent = engine::Event<>;

}  // namespace Torvik
