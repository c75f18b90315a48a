/*
 * Passes the landing transform through the copy map on copying.
 */
#include "player/TeleportDestination.h"

#include "engine/World.h"

namespace Torvik {

void TeleportDestination::OnCopied(engine::CopyMap& map) {
    map.Remap(DestinationTransform);
}

}  // namespace Torvik
