/*
 * Asks a model selector for a fixed model when a collider whose object has a Grabber enters,
 * without saving the choice. An assigned selector is kept, otherwise Start searches for one; with
 * none found, entering does nothing.
 */
#include "hands/HandModelSwitcher.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "grab/Grabber.h"
#include "hands/HandModelSelector.h"

namespace Torvik {

void HandModelSwitcher::Start() {
    if (!hms) hms = engine::FindObjectOfType<HandModelSelector>();
    if (!hms)
        engine::Debug::Log("No Hand Model Selector Found in Scene. Will not be able to switch hand models");
}

void HandModelSwitcher::OnTriggerEnter(engine::Collider& other) {
    HandModelSelector* selector = hms.get();
    if (selector && other.GetComponent<Grabber>()) selector->ChangeHandsModel(HandModelId, false);
}

void HandModelSwitcher::OnCopied(engine::CopyMap& map) {
    map.Remap(hms);
}

}  // namespace Torvik
