/*
 * Forwards a pointer click to onClick only while CanBeOperated() holds.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (CanBeOperated()) onClick.Invoke();
}

}  // namespace engine
