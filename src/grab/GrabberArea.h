#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
}

namespace Torvik {

class Grabber;

// A trigger volume that records the hands inside it and names the first one that holds nothing.
class GrabberArea : public engine::Behaviour {
public:
    engine::Ref<Grabber> InArea;
    std::vector<engine::Ref<Grabber>> grabbersInArea;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

    // The first hand in the area, in order of entry, that holds nothing; null when there is none.
    Grabber* GetOpenGrabber() const;
};

}  // namespace Torvik
