#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/animation/TwoBoneIKConstraint.h"

namespace engine {

// Holds the IK constraints of an avatar and evaluates them in list order each frame: right after
// the animator on the same object (only while that animator is enabled), or, on an object without
// an animator, every frame in the Animation service's pass. At wake an empty list is filled by
// Build(); a list set before the wake is kept.
class RigBuilder : public Behaviour {
public:
    std::vector<Ref<TwoBoneIKConstraint>> constraints;

    // Collects the constraints on this object and its children (inactive ones too), in hierarchy
    // order, replacing the list. Call it after the rig's scale or bones change.
    void Build();
    int buildCount() const { return builds; }

    // Evaluates every live, enabled constraint once (nothing while switched off).
    void Evaluate();

    void Awake() override;
    void OnDestroy() override;
    void OnCopied(CopyMap& map) override;

private:
    int builds = 0;
};

}  // namespace engine
