#pragma once
#include "engine/Component.h"

namespace Torvik {

// Marks a live round: a weapon loaded by hand counts the active ones on itself and its children
// and switches one off per round it chambers.
class Bullet : public engine::Behaviour {};

}  // namespace Torvik
