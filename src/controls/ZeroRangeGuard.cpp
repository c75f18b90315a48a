/*
 * Replaces a division by zero with 0 and a warning that names the owner.
 */
#include "controls/ZeroRangeGuard.h"

#include <fmt/format.h>

#include "engine/Component.h"
#include "engine/Debug.h"

namespace Torvik {

bool ZeroRangeGuard::Check(float range, const engine::Component& owner, std::string_view what) {
    if (range != 0.0f) return true;
    // The flag is never cleared, so each guard warns once, however often or for whichever range it
    // fails.
    if (!warned) {
        warned = true;
        engine::Debug::LogWarning(fmt::format("\"{}\": {} is 0, so it reads 0", owner.name(), what));
    }
    return false;
}

float ZeroRangeGuard::Divide(float value, float range, const engine::Component& owner,
                             std::string_view what) {
    return Check(range, owner, what) ? value / range : 0.0f;
}

}  // namespace Torvik
