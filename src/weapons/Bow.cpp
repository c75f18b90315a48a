/*
 * Runs the bow frame by frame: Update measures the draw from the knock's place, starts or ends the
 * hold on an arrow, then moves knock, arrow and bow model after the drawing hand. An arrow comes
 * in through GrabArrow, whether a hand brought it or SpawnArrow made it, and goes out through
 * ReleaseArrow, which launches it and lets ClearArrow forget it. The draw percent follows the
 * knock's travel, while the launch speed follows StringDistance, the hand's distance from the bow,
 * so the two can differ.
 */
#include "weapons/Bow.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "weapons/Arrow.h"

namespace Torvik {

namespace {
constexpr float kDrawTriggerValue = 0.75f;
constexpr float kLooseGrabValue = 0.2f;
// An overdrawn string holds its knock this far along MaxStringDistance.
constexpr float kOverdrawKnockShare = 0.65f;
// Slightly longer than one pulse (0.1 s), so a pulse has run out before the next starts.
constexpr float kHapticIntervalSeconds = 0.11f;
constexpr float kHapticSeconds = 0.1f;
constexpr float kDrawSoundPercent = 30.0f;
// The bow's clip: the draw sound first, the release sound after it.
constexpr float kDrawSoundStart = 0.0f, kDrawSoundEnd = 1.66f, kDrawSoundVolume = 0.4f;
constexpr float kReleaseSoundStart = 1.67f, kReleaseSoundEnd = 2.2f, kReleaseSoundVolume = 0.3f;
constexpr float kKnockReturnRate = 100.0f;

// The steps must stay in ascending order: CheckDrawHaptics keeps the last one that qualifies and
// takes it for the highest.
std::vector<DrawHapticStep> DrawSteps() {
    std::vector<DrawHapticStep> steps;
    for (float percent : {30.0f, 40.0f, 50.0f, 60.0f, 70.0f, 80.0f})
        steps.push_back(DrawHapticStep{percent, 0.1f, 0.1f});
    steps.push_back(DrawHapticStep{90.0f, 0.9f, 0.1f});
    steps.push_back(DrawHapticStep{100.0f, 1.0f, 0.1f});
    return steps;
}

void ZeroLocalRoll(engine::Transform& t) {
    engine::Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles(engine::Vector3(e.x, e.y, 0.0f));
}
}  // namespace

void Bow::Start() {
    // The knock's local place at start is the undrawn string; draw percent, overdraw and the
    // return of the string are all measured from it.
    if (engine::Transform* k = ArrowKnock.get()) initialKnockPosition = k->localPosition();
    bowGrabbable = GetComponent<Grabbable>();
    bowAudio = GetComponent<engine::AudioSource>();
    drawHapticSteps = DrawSteps();
    if (MaxStringDistance <= 0.0f)
        engine::Debug::LogWarning("Bow on \"" + gameObject().name() +
                                  "\" has a MaxStringDistance of 0 or less: its draw reads 0 %");
}

void Bow::OnCopied(engine::CopyMap& map) {
    map.Remap(BowModel);
    map.Remap(ArrowRest);
    map.Remap(ArrowRestLeftHanded);
    map.Remap(ArrowKnock);
    map.Remap(PercentageUI);
    // A copy starts with no arrow and no hand at its string, whatever the bow it was copied from
    // was holding.
    CanGrabArrow = false;
    ClosestGrabber.reset();
    GrabbedArrow.reset();
    arrowGrabber.reset();
    arrowGrabbable.reset();
    holdingArrow = false;
    templateWarned = false;
}

void Bow::Update() {
    // Both are checked so that each missing one is reported.
    bool hasKnock = knock.Check(static_cast<bool>(ArrowKnock), *this);
    bool hasRest = rest.Check(static_cast<bool>(ArrowRest), *this);
    if (!hasKnock || !hasRest) return;

    // Measured before the knock moves below, so the percent describes where the previous frame
    // left it.
    UpdateDrawPercent();
    CheckDrawHaptics();
    Grabbable* bow = bowGrabbable.get();
    if (!bow || !bow->BeingHeld) {
        // Dropping a drawn bow looses its arrow.
        if (holdingArrow) ReleaseArrow();
        ResetKnockPosition();
        return;
    }
    // A nocked arrow destroyed meanwhile leaves nothing to hold on to.
    if (!GrabbedArrow && holdingArrow) ClearArrow();
    holdingArrow = static_cast<bool>(GrabbedArrow);
    if (ShouldSpawnArrow()) SpawnArrow();
    if (!GrabbedArrow) ResetKnockPosition();
    Grabber* hand = arrowGrabber.get();
    // Measured from the bow's own origin, not from the resting knock, and refreshed before
    // UpdateKnockPosition and ReleaseArrow use it.
    StringDistance = hand ? engine::Distance(transform().position(), hand->transform().position()) : 0.0f;
    if (holdingArrow) {
        UpdateKnockPosition();
        AlignArrow();
        CheckDrawSound();
        // This second check in the frame matters when the arrow was nocked just above and the
        // first check had no hand yet. If the first one did vibrate, the interval stops this one.
        CheckDrawHaptics();
        // Loosing waits for 0.2 although drawing a fresh arrow needs more than 0.75; the gap keeps
        // a slightly wavering finger from dropping the arrow.
        if (GetArrowGrabValue() <= kLooseGrabValue) ReleaseArrow();
    }
    AlignBow();
}

// Update no longer aligns the model once the bow is not held, so it is straightened here in one
// go. The knock takes one step back now and the rest in later updates.
void Bow::OnRelease() {
    ResetBowAlignment();
    ResetKnockPosition();
}

engine::Transform* Bow::GetArrowRest() {
    Grabbable* bow = bowGrabbable.get();
    Grabber* primary = bow ? bow->GetPrimaryGrabber() : nullptr;
    if (primary && primary->HandSide == ControllerHand::Right && ArrowRestLeftHanded)
        return ArrowRestLeftHanded.get();
    return ArrowRest.get();
}

// With the default MaxStringDistance of 0.3, a knock 0.15 from its resting place reads 50 %. A
// distance of 0 or less reads 0 % instead of dividing by it. The label cuts off the fraction, so
// 49.9 shows as 49%.
void Bow::UpdateDrawPercent() {
    lastDrawPercent = drawPercent;
    engine::Transform* k = ArrowKnock.get();
    drawPercent = k && MaxStringDistance > 0.0f ? engine::Distance(k->localPosition(), initialKnockPosition) /
                                                      MaxStringDistance * 100.0f
                                                : 0.0f;
    if (engine::Text* ui = PercentageUI.get()) ui->text = std::to_string(static_cast<int>(drawPercent)) + "%";
}

// Each check plays at most one step, never the one played last; of the steps that qualify, the
// highest.
void Bow::CheckDrawHaptics() {
    // A slackening string stays still; an unchanged draw passes.
    if (drawPercent < lastDrawPercent) return;
    float now = engine::Time::time();
    if (now - lastDrawHapticTime < kHapticIntervalSeconds) return;
    const DrawHapticStep* chosen = nullptr;
    // At 65 % this picks step 60 or, when 60 was the last one played, step 50.
    for (const DrawHapticStep& step : drawHapticSteps)
        if (step.Percent <= drawPercent && step.Percent != lastDrawHaptic) chosen = &step;
    Grabber* hand = arrowGrabber.get();
    if (!chosen || !hand) return;
    if (InputBridge* bridge = input.get())
        bridge->VibrateController(chosen->Frequency, chosen->Amplitude, kHapticSeconds, hand->HandSide);
    lastDrawHaptic = chosen->Percent;
    lastDrawHapticTime = now;
}

// Needs an empty hand at the string and the trigger pulled on the side opposite the bow's hand.
// With the bow in the right hand, or in none that is known, that is the left trigger.
bool Bow::ShouldSpawnArrow() {
    if (!CanGrabArrowFromKnock) return false;
    Grabbable* bow = bowGrabbable.get();
    ControllerHand bowHand = bow ? bow->GetControllerHand(bow->GetPrimaryGrabber()) : ControllerHand::None;
    ControllerHand drawingHand =
        bowHand == ControllerHand::Left ? ControllerHand::Right : ControllerHand::Left;
    if (!CanGrabArrow || holdingArrow || GetTriggerValue(drawingHand) <= kDrawTriggerValue) return false;
    // The hand at the string may have left without an exit (destroyed) or taken something since.
    Grabber* hand = ClosestGrabber.get();
    return hand && !hand->HoldingItem();
}

// Returns null when no usable template is found. SpawnArrow asks again each frame while the
// trigger stays pulled, so templateWarned limits the warning to one until a lookup succeeds again.
engine::GameObject* Bow::ArrowTemplate() {
    auto refuse = [&](const std::string& why) {
        if (!templateWarned)
            engine::Debug::LogWarning("Bow on \"" + gameObject().name() + "\" " + why +
                                      ": no arrow is drawn");
        templateWarned = true;
        return nullptr;
    };
    if (!engine::Resources::IsRegistered(ArrowPrefabName))
        return refuse("has no arrow template named \"" + ArrowPrefabName + "\"");
    engine::GameObject* found = engine::Resources::Load(ArrowPrefabName);
    if (!found) return refuse("has no arrow template named \"" + ArrowPrefabName + "\"");
    if (!found->GetComponent<Arrow>())
        return refuse("found the template \"" + ArrowPrefabName + "\" without an Arrow");
    templateWarned = false;
    return found;
}

void Bow::SpawnArrow() {
    engine::GameObject* arrowTemplate = ArrowTemplate();
    if (!arrowTemplate) return;
    // ArrowKnock and the rest are dereferenced unchecked here; Update returns early unless both
    // are set.
    engine::Transform& k = *ArrowKnock;
    engine::Vector3 aim = GetArrowRest()->position() - k.position();
    engine::GameObject& copy = engine::Instantiate(*arrowTemplate, k.position(), engine::LookRotation(aim));
    if (auto* g = copy.GetComponent<Grabbable>()) {
        // The trigger drew this arrow, so it is also the button set to hold it; ReleaseArrow sets
        // Grip again for later grabs.
        g->GrabButton = GrabButton::Trigger;
        g->AddControllerVelocityOnDrop = false;
    }
    GrabArrow(copy.GetComponent<Arrow>());
}

void Bow::GrabArrow(Arrow* arrow) {
    if (!arrow) return;
    // Kept apart from ClosestGrabber, which is cleared when the hand leaves the string's volume,
    // as it does when pulling far back.
    arrowGrabber = ClosestGrabber;
    Arrow* nocked = arrow->GetComponent<Arrow>();
    GrabbedArrow = nocked;
    if (engine::Collider* shaft = nocked->ShaftCollider.get()) shaft->SetEnabled(false);
    arrowGrabbable = nocked->GetComponent<Grabbable>();
    Grabbable* g = arrowGrabbable.get();
    if (Grabber* hand = arrowGrabber.get(); g && hand) {
        g->GrabItem(hand);
        hand->HeldGrabbable = g;
        // Stays off until ReleaseArrow has dropped the arrow.
        g->AddControllerVelocityOnDrop = false;
    }
    IgnorePlayerCollision(*nocked);
    holdingArrow = true;
}

// Keeps the arrow from striking the player's collider. Does nothing when the arrow has no collider
// or no object carries the tag.
void Bow::IgnorePlayerCollision(Arrow& arrow) {
    engine::Collider* shaft = arrow.ShaftCollider.get();
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (!shaft || !player) return;
    if (auto* body = player->GetComponentInChildren<engine::Collider>())
        engine::Physics::IgnoreCollision(*shaft, *body);
}

void Bow::UpdateKnockPosition() {
    engine::Transform& k = *ArrowKnock;
    Grabber* hand = arrowGrabber.get();
    // A hand destroyed at the string leaves the knock where it is.
    if (!hand) return;
    engine::Vector3 handPosition = hand->transform().position();
    if (StringDistance <= MaxStringDistance) {
        k.SetPosition(handPosition);
    } else {
        // Beyond reach, the knock starts again from its resting place, turns to the hand and moves
        // a fixed share along that line: 0.3 * 0.65 = 0.195 m by default. Without the restart the
        // move would add up frame after frame.
        k.SetLocalPosition(initialKnockPosition);
        k.LookAt(handPosition, k.forward());
        k.SetPosition(k.position() + k.forward() * (MaxStringDistance * kOverdrawKnockShare));
    }
    // The limits apply in the bow's local space, after either branch has placed the knock.
    engine::Vector3 local = k.localPosition();
    if (IgnoreXPosition) local.x = GetArrowRest()->localPosition().x;
    if (IgnoreYPosition) local.y = 0.0f;
    // With AllowNegativeZ off, local z may not rise above its resting value; lower values stay as
    // they are.
    if (!AllowNegativeZ && local.z > initialKnockPosition.z) local.z = initialKnockPosition.z;
    k.SetLocalPosition(local);
}

void Bow::ResetKnockPosition() {
    engine::Transform* k = ArrowKnock.get();
    if (!k) return;
    // The clamp prevents overshooting. At 60 frames per second 0.0167 * 100 is above 1, so the
    // string is back in one frame; at 200 it covers half of what is left each frame.
    float t = std::clamp(engine::Time::deltaTime() * kKnockReturnRate, 0.0f, 1.0f);
    k->SetLocalPosition(engine::Lerp(k->localPosition(), initialKnockPosition, t));
}

void Bow::AlignArrow() {
    Arrow* arrow = GrabbedArrow.get();
    if (!arrow) return;
    engine::Transform& t = arrow->transform();
    t.SetParent(&transform(), true);
    if (auto* body = arrow->GetComponent<engine::Rigidbody>()) {
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        // A kinematic body is not moved by forces or gravity, so the arrow stays where this method
        // puts it every frame.
        body->SetIsKinematic(true);
    }
    engine::Vector3 knockPosition = ArrowKnock->position();
    t.SetPositionAndRotation(knockPosition, engine::LookRotation(GetArrowRest()->position() - knockPosition));
}

// Plays once per arrow, when the draw first passes 30 %; ClearArrow makes it ready for the next.
void Bow::CheckDrawSound() {
    if (!holdingArrow || playedDrawSound || drawPercent <= kDrawSoundPercent) return;
    PlayBowSound(kDrawSoundStart, kDrawSoundEnd, kDrawSoundVolume);
    playedDrawSound = true;
}

void Bow::PlayBowSound(float startTime, float endTime, float volume) {
    engine::AudioSource* audio = bowAudio.get();
    if (!audio) return;
    if (audio->isPlaying()) audio->Stop();
    audio->pitch = engine::Time::timeScale();
    audio->SetTime(startTime);
    audio->volume = volume;
    audio->Play();
    // Both sounds share one clip, so playback needs an end, or the draw sound would run on into
    // the release sound. The end is set on the audio clock, not in game time: 1.66 s after now for
    // the draw.
    audio->SetScheduledEndTime(engine::AudioSettings::dspTime() + (endTime - startTime));
}

// Returns 0 when hand or arrow is gone, or another kind of button holds the arrow. Update takes
// that as letting go and looses whatever is still nocked.
float Bow::GetArrowGrabValue() {
    Grabber* hand = arrowGrabber.get();
    Grabbable* arrow = arrowGrabbable.get();
    if (!hand || !arrow) return 0.0f;
    switch (hand->GetGrabButton(arrow)) {
        case GrabButton::Trigger:
            return GetTriggerValue(hand->HandSide);
        case GrabButton::Grip:
            return GetGripValue(hand->HandSide);
        default:
            return 0.0f;
    }
}

float Bow::GetGripValue(ControllerHand hand) const {
    InputBridge* bridge = input.get();
    if (!bridge || hand == ControllerHand::None) return 0.0f;
    return hand == ControllerHand::Left ? bridge->LeftGrip : bridge->RightGrip;
}

float Bow::GetTriggerValue(ControllerHand hand) const {
    InputBridge* bridge = input.get();
    if (!bridge || hand == ControllerHand::None) return 0.0f;
    return hand == ControllerHand::Left ? bridge->LeftTrigger : bridge->RightTrigger;
}

void Bow::ReleaseArrow() {
    PlayBowSound(kReleaseSoundStart, kReleaseSoundEnd, kReleaseSoundVolume);
    if (Grabbable* g = arrowGrabbable.get()) {
        g->GrabButton = GrabButton::Grip;
        // Dropped while AddControllerVelocityOnDrop is still off, so the hand's motion is not
        // asked for on top of the launch, and before ShootArrow, so the arrow has left the hand
        // when it is launched.
        g->DropItem(false, true);
        g->AddControllerVelocityOnDrop = true;
    }
    // StringDistance is not capped by MaxStringDistance: at the default BowForce a hand 0.3 m away
    // gives 15 m/s, one 0.5 m away 25 m/s.
    if (Arrow* arrow = GrabbedArrow.get())
        arrow->ShootArrow(arrow->transform().forward() * (BowForce * StringDistance));
    if (Grabber* hand = arrowGrabber.get()) hand->ResetHandGraphics();
    // Must come last, since the steps above still need the arrow and the hand.
    ClearArrow();
}

// Forgets the arrow and its hand without touching the objects themselves, so it also serves when
// the arrow has been destroyed.
void Bow::ClearArrow() {
    GrabbedArrow.reset();
    arrowGrabbable.reset();
    arrowGrabber.reset();
    holdingArrow = false;
    playedDrawSound = false;
}

void Bow::ResetBowAlignment() {
    if (engine::Transform* model = BowModel.get()) model->SetLocalEulerAngles(engine::Vector3(0.0f));
}

void Bow::AlignBow() {
    engine::Transform* model = BowModel.get();
    Grabbable* bow = bowGrabbable.get();
    if (!AlignBowToArrow || !model || !bow || !bow->BeingHeld) return;
    if (holdingArrow && GrabbedArrow) {
        // The model takes the arrow's world rotation, then loses its local roll, so it points
        // along the arrow without twisting about it.
        model->SetRotation(GrabbedArrow->transform().rotation());
        ZeroLocalRoll(*model);
        return;
    }
    // Without an arrow the model eases back to no local rotation: at the default speed of 20, a
    // frame of 0.01 s covers a fifth of what is left.
    float t = engine::Time::deltaTime() * AlignBowSpeed;
    model->SetLocalRotation(engine::Slerp(model->localRotation(), engine::Quaternion(1, 0, 0, 0), t));
    if (holdingArrow) ZeroLocalRoll(*model);
}

}  // namespace Torvik
