#pragma once
#include "engine/Component.h"

namespace Torvik {

// Put on a grabbable: the scale factor it takes inside any snap zone, in place of the zone's own.
class SnapZoneScale : public engine::Behaviour {
public:
    float Scale = 0.5f;
};

}  // namespace Torvik
