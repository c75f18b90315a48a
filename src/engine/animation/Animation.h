#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/WorldService.h"

namespace engine {

class Animator;
class GameObject;
class RigBuilder;

// Runs the animation of a world after the frame step and the resumed routines: every animator in
// creation order (each followed by the rig builders on its object), then the rig builders on
// objects that carry no animator at all. A rig builder whose object has an animator is evaluated
// only by that animator, so it rests while the animator is switched off.
class Animation : public WorldService {
public:
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(RigBuilder& rig);
    void Unregister(RigBuilder& rig);

    void OnAfterUpdate() override;

    // Evaluates the rig builders on the animator's object (the animator calls this after its IK).
    static void EvaluateRigsOn(const Animator& animator);

private:
    struct Entry {
        uint64_t order;
        Ref<Animator> animator;
    };
    struct RigEntry {
        Ref<RigBuilder> rig;
        const GameObject* object;
    };
    bool HasRigOn(const GameObject& object) const { return rigObjects.contains(&object); }

    std::vector<Entry> animators;
    std::vector<RigEntry> rigs;
    std::unordered_map<const GameObject*, int> rigObjects;  // registered rigs per object
};

}  // namespace engine
