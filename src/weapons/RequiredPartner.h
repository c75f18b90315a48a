#pragma once
#include <string>

namespace engine {
class Component;
}

namespace Torvik {

// A partner a component cannot do its work without (a gun's muzzle, a hole's decal). While it is
// missing, Check writes one error that names the component's object and the partner, and the
// caller skips its step; the error comes again only after the partner was seen in between. A copy
// of the component reports for itself.
class RequiredPartner {
public:
    // `owner` is the class name, `partner` the missing field, `skipped` what does not happen.
    RequiredPartner(std::string owner, std::string partner, std::string skipped);
    RequiredPartner(const RequiredPartner& other);
    RequiredPartner& operator=(const RequiredPartner& other);

    // True when present; otherwise reports (once) and returns false.
    bool Check(bool present, const engine::Component& component);

private:
    std::string ownerClass;
    std::string partnerName;
    std::string skippedStep;
    bool reported = false;
};

}  // namespace Torvik
