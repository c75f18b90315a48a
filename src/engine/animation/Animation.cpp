#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/GameObject.h"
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
    rigs.push_back(Ref<RigBuilder>(rig));
}

void Animation::Unregister(RigBuilder& rig) {
    std::erase_if(rigs, [&](const Ref<RigBuilder>& r) { return !r || r.get() == &rig; });
}

void Animation::OnAfterUpdate() {
    // Copies, because a callback may add or destroy animators and rigs.
    std::vector<Entry> animatorsNow = animators;
    for (const Entry& e : animatorsNow)
        if (Animator* a = e.animator.get()) a->Evaluate();

    std::vector<Ref<RigBuilder>> rigsNow = rigs;
    for (const Ref<RigBuilder>& r : rigsNow) {
        RigBuilder* rig = r.get();
        if (rig && !rig->gameObject().GetComponent<Animator>()) rig->Evaluate();
    }
}

void Animation::EvaluateRigsOn(const Animator& animator) {
    for (RigBuilder* rig : animator.gameObject().GetComponents<RigBuilder>())
        rig->Evaluate();
}

}  // namespace engine
