#include "player/PlayerRotation.h"

namespace Torvik {

engine::StaticEvent<> PlayerRotation::OnBeforeRotate;
engine::StaticEvent<> PlayerRotation::OnAfterRotate;

void PlayerRotation::Update() {}
bool PlayerRotation::RecentlySnapTurned() {
    return false;
}
float PlayerRotation::GetAxisInput() {
    return 0.0f;
}
void PlayerRotation::DoSnapRotation(float) {}
void PlayerRotation::DoSmoothRotation(float) {}
void PlayerRotation::TurnBy(float) {}

}  // namespace Torvik
