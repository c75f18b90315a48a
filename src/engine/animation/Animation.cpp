#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RigBuilder.h"

namespace engine {

void Animation::Register(Animator& animator) {
    Unregister(animator);
    auto at = std::upper_bound(animators.begin(), animators.end(), animator.creationOrder(),
                               [](uint64_t order, const Entry& e) { return order < e.order; });
    animators.insert(at, Entry{animator.creationOrder(), Ref<Animator>(animator)});
}

void Animation::Unregister(Animator& animator) {
    std::erase_if(animators, [&](const Entry& e) { return !e.animator || e.animator.get() == &animator; });
}

void Animation::Register(RigBuilder& rig) {
    Unregister(rig);
    rigs.push_back(RigEntry{Ref<RigBuilder>(rig), &rig.gameObject()});
    ++rigObjects[&rig.gameObject()];
}

void Animation::Unregister(RigBuilder& rig) {
    std::erase_if(rigs, [&](const RigEntry& e) {
        if (e.rig && e.rig.get() != &rig) return false;
        if (auto it = rigObjects.find(e.object); it != rigObjects.end() && --it->second == 0)
            rigObjects.erase(it);
        return true;
    });
}

void Animation::OnAfterUpdate() {
    // Copies, because a callback may add or destroy animators and rigs.
    std::vector<Entry> animatorsNow = animators;
    for (const Entry& e : animatorsNow)
        if (Animator* a = e.animator.get()) a->Evaluate();

    std::vector<RigEntry> rigsNow = rigs;
    for (const RigEntry& e : rigsNow) {
        RigBuilder* rig = e.rig.get();
        if (rig && !rig->gameObject().GetComponent<Animator>()) rig->Evaluate();
    }
}

// A rig builder registers when it wakes, so an object without a registered one has none to
// evaluate; most animated objects carry no rig, and the search by type is what costs.
void Animation::EvaluateRigsOn(const Animator& animator) {
    const GameObject& object = animator.gameObject();
    const Animation* service = object.world().FindService<Animation>();
    if (service && !service->HasRigOn(object)) return;
    for (RigBuilder* rig : object.GetComponents<RigBuilder>())
        rig->Evaluate();
}

}  // namespace engine
