#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Torvik {
class Grabbable;
class GrabbablesInTrigger;
}  // namespace Torvik

namespace game {

// Offers a remote grabbable to a hand's candidate collector once a set time of the scene has passed,
// as a pointing hand would once it aims at the object.
class RemoteGrabbableCue : public engine::Behaviour {
public:
    engine::Ref<Torvik::GrabbablesInTrigger> collector;
    engine::Ref<Torvik::Grabbable> target;
    float offerAt = 0.0f;  // seconds since the scene loaded

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    bool offered() const { return done; }

private:
    bool done = false;
};

}  // namespace game
