/*
 * Makes the ring shown on grabbables as the letter "o" on a world-space canvas, and registers its
 * builder under the template name that GrabbableRingHelper defines.
 */
#include "scenes/RingHelperTemplate.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "grab/GrabbableRingHelper.h"
#include "grab/RingHelper.h"

namespace game {
namespace {

engine::GameObject& BuildRingHelper(engine::World& world) {
    engine::GameObject& ring = world.CreateGameObject(Torvik::GrabbableRingHelper::kTemplateName);
    ring.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    ring.AddComponent<engine::CanvasScaler>().dynamicPixelsPerUnit = 1500.0f;
    auto& text = ring.AddComponent<engine::Text>();
    text.text = "o";
    text.alignment = engine::TextAnchor::MiddleCenter;
    // The letter may draw past its rectangle instead of being wrapped.
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // Keeps the ring from catching UI rays meant for something behind it.
    text.raycastTarget = false;
    auto& helper = ring.AddComponent<Torvik::RingHelper>();
    helper.RingColor = kRingColor;
    // The right hand's colour serves as the primary selection, the left hand's as the secondary
    // one.
    helper.RingSelectedColor = kRingRightHandColor;
    helper.RingSecondarySelectedColor = kRingLeftHandColor;
    return ring;
}

}  // namespace

// Must run before the template is first requested by name.
void RegisterRingHelperTemplate() {
    engine::Resources::Register(Torvik::GrabbableRingHelper::kTemplateName, BuildRingHelper);
}

}  // namespace game
