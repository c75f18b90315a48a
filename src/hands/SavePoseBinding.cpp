/*
 * Saves the hand's pose when the bound action fires and draws a hint for it. Start finds the poser
 * on the same object and enables the action; without an action, both saving and the hint are
 * skipped.
 */
#include "hands/SavePoseBinding.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/InputAction.h"
#include "engine/render/GUI.h"
#include "hands/HandPoser.h"

namespace Torvik {

void SavePoseBinding::Start() {
    handPoser = GetComponent<HandPoser>();
    if (SaveInput) SaveInput->Enable();
}

void SavePoseBinding::Update() {
    if (!SaveInput || !SaveInput->WasPerformedThisFrame()) return;
    // A missing poser and a failed save both end in the warning.
    if (handPoser && handPoser->CreateUniquePose(SaveNamePrefix))
        engine::Debug::Log("Created Hand Pose with prefix " + SaveNamePrefix);
    else
        engine::Debug::LogWarning("No hand pose was saved for the prefix " + SaveNamePrefix);
}

void SavePoseBinding::OnGUI() {
    // The empty check protects front() below, which names just the first binding.
    if (!ShowKeybindingToolTip || !SaveInput || SaveInput->bindings().empty()) return;
    engine::GUI::Box(
        engine::Rect{20.0f, 20.0f, 480.0f, 24.0f},
        "Press '<b>" + SaveInput->bindings().front().effectivePath() + "</b>' to save the current hand pose");
}

void SavePoseBinding::OnCopied(engine::CopyMap& map) {
    map.Remap(handPoser);
}

}  // namespace Torvik
