#pragma once
#include "engine/Component.h"

namespace engine {

// A UI element the player can operate.
class Selectable : public Component {
public:
    bool interactable = true;

    // Its own switch and those of the canvas groups above it (up to one that ignores its parents).
    bool IsInteractable() const;
    // Makes it the element being operated; the pointer event system calls this.
    virtual void Select() {}
};

}  // namespace engine
