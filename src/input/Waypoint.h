#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Torvik {

// A point of a path; it names the point that follows it.
class Waypoint : public engine::Behaviour {
public:
    engine::Ref<Waypoint> Destination;

    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
