#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Torvik {
class GrappleShot;
class Grabber;
class PlayerClimbing;
class PlayerMovingPlatformSupport;
class PlayerScaler;
class TorvikPlayerController;
class Zipline;
}  // namespace Torvik

namespace game {

// Reports the movement course through the framework's log: where the rig is each simulated second,
// and each change of its tools (the height offset, climbing, the platform stood on and the rig's
// parent, what the hands take, the grapple, the jet, the zipline and the statues' scale), one line
// each, prefixed "[COURSE]".
class MovementCourseLog : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

    static constexpr const char* kPrefix = "[COURSE] ";

private:
    void ReportPosition();
    void WatchHeight();
    void WatchClimbing();
    void WatchPlatform();
    void WatchHand(const std::vector<engine::Ref<Torvik::Grabber>>& hands, const char* side,
                   std::string& held);
    void WatchGrapple();
    void WatchJet();
    void WatchZipline();
    void WatchScale();

    engine::Ref<engine::GameObject> rig;
    engine::Ref<Torvik::TorvikPlayerController> player;
    engine::Ref<Torvik::PlayerClimbing> climbing;
    engine::Ref<Torvik::PlayerMovingPlatformSupport> support;
    // Each side's grabbers: the anchor's and, with physical hands, the hand's, whichever takes things.
    std::vector<engine::Ref<Torvik::Grabber>> leftHands, rightHands;
    engine::Ref<Torvik::GrappleShot> grapple;
    engine::Ref<engine::ParticleSystem> jetFlame;
    engine::Ref<Torvik::Zipline> zipline;
    engine::Ref<Torvik::PlayerScaler> scaler;
    engine::Ref<engine::Transform> startParent;

    int reportedSecond = 0;
    float offset = 0.0f;
    bool climbingNow = false;
    std::string platform;
    bool parentedNow = false;
    std::string leftHeld, rightHeld;
    bool grappleFired = false;
    bool hanging = false;
    bool jetOn = false;
    engine::Vector3 trolleyAt{0.0f};
    bool trolleyRunning = false;
    float scale = 1.0f;
    bool scaling = false;
};

}  // namespace game
