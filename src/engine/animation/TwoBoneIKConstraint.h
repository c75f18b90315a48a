#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

// Puts the tip of a root-mid-tip chain on a target, bending the mid joint towards the hint.
// Evaluated by the RigBuilder that collects it. With weight 1 the tip reaches the target (within
// reach; beyond it the chain points at it, straight), with weight 0 nothing changes, weights in
// between blend the chain's local rotations from its incoming pose to the solved one.
class TwoBoneIKConstraint : public Behaviour {
public:
    Ref<Transform> root;
    Ref<Transform> mid;
    Ref<Transform> tip;
    Ref<Transform> target;
    Ref<Transform> hint;  // optional: without it the mid joint keeps its current side
    float weight = 1.0f;
    float targetPositionWeight = 1.0f;
    float targetRotationWeight = 1.0f;
    float hintWeight = 1.0f;

    // Solves once now (skipped when switched off or when root, mid, tip or target is missing).
    void Evaluate();
    // Root, mid, tip and target are set.
    bool IsValid() const;

    void OnCopied(CopyMap& map) override;
};

}  // namespace engine
