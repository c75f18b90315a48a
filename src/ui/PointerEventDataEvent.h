#pragma once
#include "engine/Event.h"
#include "engine/ui/PointerEventData.h"

namespace Torvik {

// A scene-bound callback list whose listeners receive the UI pointer's event record.
using PointerEventDataEvent = engine::Event<engine::PointerEventData&>;

}  // namespace Torvik
