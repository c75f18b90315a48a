#include "ui/VRCanvas.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/VRUISystem.h"

namespace Torvik {

void VRCanvas::Start() {
    if (auto* canvas = GetComponent<engine::Canvas>()) VRUISystem::Instance().AddCanvas(canvas);
}

}  // namespace Torvik
