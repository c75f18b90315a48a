#include "input/Waypoint.h"

#include "engine/World.h"

namespace Torvik {

void Waypoint::OnCopied(engine::CopyMap& map) {
    map.Remap(Destination);
}

}  // namespace Torvik
