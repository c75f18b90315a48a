/*
 * Plays the clip, if one is set, at the object's position, then passes the grab on to the base
 * class either way.
 */
#include "grab/PlaySoundOnGrab.h"

#include "engine/Transform.h"
#include "input/VRUtils.h"

namespace Torvik {

void PlaySoundOnGrab::OnGrab(Grabber* grabber) {
    if (SoundToPlay)
        VRUtils::Instance().PlaySpatialClipAt(SoundToPlay, transform().position(), Volume, SpatialBlend,
                                              RandomizePitchMinimun, RandomizePitchMaximum, 0.0f);
    GrabbableEvents::OnGrab(grabber);
}

}  // namespace Torvik
