#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabbableEvents.h"
#include "input/DrawHapticStep.h"
#include "weapons/RequiredPartner.h"

namespace engine {
class AudioSource;
class Text;
class Transform;
}  // namespace engine

namespace Torvik {

class Arrow;
class Grabbable;
class Grabber;

// Makes a held bow shoot. The other hand brings an arrow to the string, or, empty, pulls its
// trigger there to draw a fresh one. While an arrow is nocked the string's knock follows the
// drawing hand, the arrow lies from the knock through the rest, the draw is measured in percent
// with haptic steps and a draw sound, and letting go of the arrow looses it at a speed that grows
// with the hand's distance from the bow.
class Bow : public GrabbableEvents {
public:
    // Launch speed (m/s) per metre of StringDistance.
    float BowForce = 50.0f;
    bool AlignBowToArrow = true;
    engine::Ref<engine::Transform> BowModel;
    engine::Ref<engine::Transform> ArrowRest;
    bool CanGrabArrowFromKnock = true;
    std::string ArrowPrefabName = "Arrow2";
    // Aimed at instead of ArrowRest while the bow is in the right hand.
    engine::Ref<engine::Transform> ArrowRestLeftHanded;
    engine::Ref<engine::Transform> ArrowKnock;
    bool IgnoreXPosition = false;
    bool IgnoreYPosition = false;
    bool AllowNegativeZ = true;
    // Kept by the string's ArrowGrabArea: an empty hand is at the string, and which hand is there.
    bool CanGrabArrow = false;
    engine::Ref<Grabber> ClosestGrabber;
    // The nocked arrow and the hand that holds it.
    engine::Ref<Arrow> GrabbedArrow;
    engine::Ref<Grabber> arrowGrabber;
    // Knock travel (m) that counts as a full draw; also the longest draw the knock follows.
    float MaxStringDistance = 0.3f;
    // Distance (m) from the bow to the arrow's hand, 0 without one.
    float StringDistance = 0.0f;
    engine::Ref<engine::Text> PercentageUI;
    float AlignBowSpeed = 20.0f;

    // The current draw, in percent of MaxStringDistance (not clamped).
    float DrawPercent() const { return drawPercent; }

    void Start() override;
    void Update() override;
    void OnRelease() override;
    void OnCopied(engine::CopyMap& map) override;

    // Nocks the arrow into the hand at the string.
    void GrabArrow(Arrow* arrow);
    // Looses the nocked arrow.
    void ReleaseArrow();

    virtual void ResetBowAlignment();
    virtual void AlignArrow();
    virtual void AlignBow();

private:
    engine::Transform* GetArrowRest();
    void UpdateDrawPercent();
    void CheckDrawHaptics();
    bool ShouldSpawnArrow();
    void SpawnArrow();
    engine::GameObject* ArrowTemplate();
    void UpdateKnockPosition();
    void ResetKnockPosition();
    void CheckDrawSound();
    void PlayBowSound(float startTime, float endTime, float volume);
    float GetArrowGrabValue();
    float GetGripValue(ControllerHand hand) const;
    float GetTriggerValue(ControllerHand hand) const;
    void IgnorePlayerCollision(Arrow& arrow);
    void ClearArrow();

    float drawPercent = 0.0f;
    engine::Ref<Grabbable> bowGrabbable;
    engine::Ref<engine::AudioSource> bowAudio;
    engine::Ref<Grabbable> arrowGrabbable;
    bool holdingArrow = false;
    engine::Vector3 initialKnockPosition{0.0f};
    float lastDrawPercent = 0.0f;
    float lastDrawHaptic = 0.0f;
    float lastDrawHapticTime = 0.0f;
    bool playedDrawSound = false;
    std::vector<DrawHapticStep> drawHapticSteps;
    bool templateWarned = false;
    RequiredPartner knock{"Bow", "ArrowKnock", "the bow does nothing"};
    RequiredPartner rest{"Bow", "ArrowRest", "the bow does nothing"};
};

}  // namespace Torvik
