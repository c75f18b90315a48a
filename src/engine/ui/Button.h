#pragma once
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button; the pointer event system raises `onClick`.
class Button : public Selectable {
public:
    Event<> onClick;
};

}  // namespace engine
