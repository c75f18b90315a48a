#pragma once

#include "engine/Component.h"

namespace Torvik {

// Marks its object's collider as a place the player may not teleport onto.
class InvalidTeleportArea : public engine::Behaviour {};

}  // namespace Torvik
