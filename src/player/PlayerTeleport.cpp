#include "player/PlayerTeleport.h"

namespace Torvik {

engine::StaticEvent<> PlayerTeleport::OnBeforeTeleportFade;
engine::StaticEvent<> PlayerTeleport::OnBeforeTeleport;
engine::StaticEvent<> PlayerTeleport::OnAfterTeleport;

void PlayerTeleport::Start() {}
void PlayerTeleport::OnEnable() {}
void PlayerTeleport::LateUpdate() {}
void PlayerTeleport::OnCopied(engine::CopyMap&) {}
void PlayerTeleport::RotateMarker() {}
void PlayerTeleport::HideTeleport() {}
bool PlayerTeleport::KeyDownForTeleport() {
    return false;
}
void PlayerTeleport::AfterTeleportFade() {}
void PlayerTeleport::BeforeTeleport() {}
void PlayerTeleport::AfterTeleport() {}
void PlayerTeleport::CalculateArc() {}
void PlayerTeleport::TryTeleport() {}
bool PlayerTeleport::KeyUpFromTeleport() {
    return false;
}
void PlayerTeleport::UpdateMarker() {}
bool PlayerTeleport::CheckDestinationRoom() {
    return false;
}
void PlayerTeleport::BeforeTeleportFade() {}
void PlayerTeleport::EnableTeleportation() {
    teleportationEnabled = true;
}
void PlayerTeleport::DisableTeleportation() {
    teleportationEnabled = false;
}
void PlayerTeleport::TeleportPlayer(const engine::Vector3&, const engine::Quaternion&) {}
void PlayerTeleport::TeleportPlayerToTransform(engine::Transform&) {}
void PlayerTeleport::TryOrHideTeleport() {}
void PlayerTeleport::Setup() {}
void PlayerTeleport::DoCheckTeleport() {}
engine::Routine PlayerTeleport::TeleportSequence(engine::Vector3, engine::Quaternion, bool) {
    co_return;
}

}  // namespace Torvik
