#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "grab/HandMoveStyle.h"

namespace engine {
class Collider;
}

namespace Torvik {

class Grabbable;
class Grabber;
class GrabPoint;

// Poses an empty hand on the nearest of a set of grab points as soon as it enters the trigger
// volume; the grab input then lets the pose go and grabs GrabObject for real. The pose comes from a
// hidden grabbable of its own ("Dummy Grabbable") that the posed hand holds.
class GrabPointTrigger : public engine::Behaviour {
public:
    HandMoveStyle MoveInStyle = HandMoveStyle::Instant;
    HandMoveStyle MoveOutStyle = HandMoveStyle::Instant;
    float HandSpeed = 20.0f;
    bool LiveUpdateNearestGrabPoint = true;
    engine::Ref<Grabbable> GrabObject;
    engine::Ref<Grabbable> OtherGrabbableMustBeHeld;
    std::vector<engine::Ref<GrabPoint>> GrabPoints;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void ReleaseGrabber();
    virtual void UpdateGrabPoint(GrabPoint* grabPoint);

    Grabbable* PoseGrabbable() const { return poseGrabbable.get(); }
    Grabber* ActiveGrabber() const { return activeGrabber.get(); }
    GrabPoint* CurrentGrabPoint() const { return currentGrabPoint.get(); }

private:
    void CreatePoseGrabbable();
    bool RequiredObjectHeld() const;
    GrabPoint* NearestGrabPoint(Grabber* grabber) const;
    void AttachGrabber(Grabber* grabber);
    void LerpHandGraphics(Grabber& grabber);

    engine::Ref<Grabbable> poseGrabbable;
    engine::Ref<Grabber> activeGrabber;
    engine::Ref<GrabPoint> currentGrabPoint;
    engine::Ref<Grabber> grabberInTrigger;
    // The last hand let go with MoveOutStyle None: its model may still sit on one of the points.
    engine::Ref<Grabber> handLeftOnPoint;
};

}  // namespace Torvik
