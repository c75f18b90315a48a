/*
 * Gathers the two-bone constraints of an object's hierarchy and runs them in list order, staying
 * registered with the Animation service from wake to destruction.
 */
#include "engine/animation/RigBuilder.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/animation/Animation.h"

namespace engine {

void RigBuilder::Build() {
    constraints.clear();
    for (TwoBoneIKConstraint* c : GetComponentsInChildren<TwoBoneIKConstraint>(true))
        constraints.push_back(Ref<TwoBoneIKConstraint>(c));
    ++builds;
}

void RigBuilder::Evaluate() {
    if (!isActiveAndEnabled()) return;
    // A constraint destroyed since the last Build leaves a null reference here.
    for (const Ref<TwoBoneIKConstraint>& c : constraints)
        if (c) c->Evaluate();
}

void RigBuilder::Awake() {
    if (constraints.empty()) Build();
    gameObject().world().Service<Animation>().Register(*this);
}

void RigBuilder::OnDestroy() {
    if (auto* service = gameObject().world().FindService<Animation>()) service->Unregister(*this);
}

void RigBuilder::OnCopied(CopyMap& map) {
    // The copy keeps a remapped list, so its Awake does not build again unless that list is empty.
    map.Remap(constraints);
    builds = 0;
}

}  // namespace engine
