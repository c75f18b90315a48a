/*
 * Reports a missing partner once through Check, which keeps its state in a single flag: set by the
 * first failed call, cleared by the next successful one.
 */
#include "weapons/RequiredPartner.h"

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace Torvik {

RequiredPartner::RequiredPartner(std::string owner, std::string partner, std::string skipped)
    : ownerClass(std::move(owner)), partnerName(std::move(partner)), skippedStep(std::move(skipped)) {}

// The flag is left out of the list on purpose of its default, so a copy starts with false even if
// the source has already reported.
RequiredPartner::RequiredPartner(const RequiredPartner& other)
    : ownerClass(other.ownerClass), partnerName(other.partnerName), skippedStep(other.skippedStep) {}

RequiredPartner& RequiredPartner::operator=(const RequiredPartner& other) {
    ownerClass = other.ownerClass;
    partnerName = other.partnerName;
    skippedStep = other.skippedStep;
    // The texts now describe another partner, so an earlier report no longer counts.
    reported = false;
    return *this;
}

bool RequiredPartner::Check(bool present, const engine::Component& component) {
    if (present) {
        reported = false;
        return true;
    }
    if (!reported) {
        reported = true;
        engine::Debug::LogError(ownerClass + " on \"" + component.gameObject().name() + "\" has no " +
                                partnerName + ": " + skippedStep);
    }
    return false;
}

}  // namespace Torvik
