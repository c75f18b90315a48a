#pragma once
#include <vector>

#include "engine/xr/TrackingOriginModeFlags.h"

namespace engine {

// A simulated input subsystem of the XR runtime: which tracking-origin modes it supports, whether
// it runs, and the mode requests it received.
class XRInputSubsystem {
public:
    explicit XRInputSubsystem(TrackingOriginModeFlags supportedModes = TrackingOriginModeFlags::Device |
                                                                       TrackingOriginModeFlags::Floor,
                              bool running = true);

    TrackingOriginModeFlags GetSupportedTrackingOriginModes() const { return supported; }
    void SetSupportedTrackingOriginModes(TrackingOriginModeFlags modes) { supported = modes; }

    bool running() const { return isRunning; }
    void Start() { isRunning = true; }
    void Stop() { isRunning = false; }

    // Records the request. Succeeds when the scripted result allows it and the mode is one
    // supported mode; the current mode changes only on success.
    bool TrySetTrackingOriginMode(TrackingOriginModeFlags mode);
    TrackingOriginModeFlags GetTrackingOriginMode() const { return current; }

    void SetTrySetResult(bool succeeds) { trySetSucceeds = succeeds; }
    const std::vector<TrackingOriginModeFlags>& trySetRequests() const { return requests; }

private:
    bool IsOneSupportedMode(TrackingOriginModeFlags mode) const;

    TrackingOriginModeFlags supported;
    TrackingOriginModeFlags current = TrackingOriginModeFlags::Unknown;
    std::vector<TrackingOriginModeFlags> requests;
    bool isRunning;
    bool trySetSucceeds = true;
};

}  // namespace engine
