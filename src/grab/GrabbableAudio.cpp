/*
 * Plays one clip at the object's position on a grab and another on a release, then passes the
 * event on to the base class.
 */
#include "grab/GrabbableAudio.h"

#include "engine/Transform.h"
#include "input/VRUtils.h"

namespace Torvik {

void GrabbableAudio::OnGrab(Grabber* grabber) {
    if (OnGrabClip)
        VRUtils::Instance().PlaySpatialClipAt(OnGrabClip, transform().position(), OnGrabVolume,
                                              OnGrabSpatialBlend, OnGrabRandomizePitchMinimun,
                                              OnGrabRandomizePitchMaximum, 0.0f);
    // Outside the if, so the base class hears of the grab even when no clip is set.
    GrabbableEvents::OnGrab(grabber);
}

void GrabbableAudio::OnRelease() {
    if (OnReleaseClip)
        VRUtils::Instance().PlaySpatialClipAt(OnReleaseClip, transform().position(), OnReleaseVolume,
                                              OnReleaseSpatialBlend, OnReleaseRandomizePitchMinimun,
                                              OnReleaseRandomizePitchMaximum, 0.0f);
    GrabbableEvents::OnRelease();
}

}  // namespace Torvik
