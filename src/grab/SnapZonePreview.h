#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace Torvik {

class Grabbable;
class Grabber;
class SnapZone;

// Under a snap zone: shows a preview object while the zone is empty and either hand holds an
// object whose name begins with a prefix.
class SnapZonePreview : public engine::Behaviour {
public:
    std::string ObjectPrefix;
    engine::Ref<engine::GameObject> PreviewObject;
    engine::Ref<Grabbable> OtherGrabbableMustBeGrabbed;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void UpdatePreviewVisibility();
    virtual void AssignGrabbers();

private:
    bool HoldsPrefixedObject(const Grabber* grabber) const;

    engine::Ref<SnapZone> zone;
    engine::Ref<Grabber> leftGrabber;
    engine::Ref<Grabber> rightGrabber;
    bool previewShown = false;
};

}  // namespace Torvik
