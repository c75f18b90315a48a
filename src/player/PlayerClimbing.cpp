#include "player/PlayerClimbing.h"

namespace Torvik {

bool PlayerClimbing::GrippingAtLeastOneClimbable() {
    return false;
}
bool PlayerClimbing::IsRigidbodyPlayer() {
    return false;
}
void PlayerClimbing::OnCopied(engine::CopyMap&) {}

}  // namespace Torvik
