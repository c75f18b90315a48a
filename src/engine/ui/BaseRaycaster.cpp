/*
 * Registers the caster with its world's UIRegistry when it is enabled and removes it when
 * disabled.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/World.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void BaseRaycaster::OnEnable() {
    gameObject().world().Service<UIRegistry>().AddRaycaster(*this);
}

void BaseRaycaster::OnDisable() {
    gameObject().world().Service<UIRegistry>().RemoveRaycaster(*this);
}

}  // namespace engine
