/*
 * Builds the demo room in one pass: the setup room with the player rig, a manager holding a
 * playlist per language, three trigger zones, two tagged orbs on a pedestal, a hint canvas and an
 * avatar. Zones are told apart by their type and orbs by their tag. The layout constants tie the
 * parts together, and the room comes first because the avatar needs the rig's head.
 */
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "grab/Grabbable.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/CombatArenaScene.h"
#include "scenes/SceneParts.h"
#include "scenes/SetupScenes.h"
#include "scenes/UISetup.h"
#include "session/DemoTriggerZone.h"
#include "session/SceneDemoManager.h"
#include "session/VRAutoApplyScale.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::World;

constexpr int kTracksPerLanguage = 4;
constexpr float kTrackSeconds = 6.0f;
constexpr float kZoneSize = 0.2f;
constexpr float kOrbRadius = 0.05f;
// The next and back zones mirror each other about x = 0, at the same height and depth. The hint
// text calls them the right and left box, so moving them across means changing that text too.
const Vector3 kNextZoneAt(0.45f, 1.1f, 0.45f);
const Vector3 kBackZoneAt(-0.45f, 1.1f, 0.45f);
const Vector3 kDetectorAt(0.0f, 0.85f, 0.95f);
// The centre is at half the height of 0.8, so the pedestal stands on y = 0 with its top at 0.8.
const Vector3 kPedestalAt(0.0f, 0.4f, 0.55f);
const Vector3 kPedestalSize(0.6f, 0.8f, 0.2f);

// Track numbers start at 1, so code "it" gives "Tutorial it 1" to "Tutorial it 4", each created 6
// seconds long.
SceneDemoManager::Playlist Tutorial(const std::string& code) {
    SceneDemoManager::Playlist clips;
    for (int i = 1; i <= kTracksPerLanguage; ++i)
        clips.push_back(
            engine::AudioClip::Create("Tutorial " + code + " " + std::to_string(i), kTrackSeconds));
    return clips;
}

void BuildManager(World& world) {
    GameObject& object = world.CreateGameObject("DemoManager");
    // The source gets no clip here and must not start by itself when the scene does.
    object.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& manager = object.AddComponent<SceneDemoManager>();
    manager.audioClipsIT = Tutorial("it");
    manager.audioClipsEN = Tutorial("en");
    manager.audioClipsNO = Tutorial("no");
    manager.audioClipsES = Tutorial("es");
    manager.audioClipsFR = Tutorial("fr");
    manager.audioClipsDE = Tutorial("de");
    manager.fightSceneName = kCombatArenaSceneName;
}

// The size goes to the trigger collider, not to the transform, so the zone object keeps its own
// scale.
void AddZone(World& world, const char* name, DemoZoneType type, const Vector3& at, const Vector3& size) {
    GameObject& zone = world.CreateGameObject(name);
    zone.transform().SetPosition(at);
    AddTrigger<engine::BoxCollider>(zone).SetSize(size);
    zone.AddComponent<DemoTriggerZone>().zoneType = type;
}

void AddOrb(World& world, const char* name, const char* tag, const Vector3& at) {
    GameObject& orb = world.CreateGameObject(name);
    orb.SetTag(tag);
    orb.transform().SetPosition(at);
    orb.AddComponent<engine::SphereCollider>().SetRadius(kOrbRadius);
    orb.AddComponent<engine::Rigidbody>().SetMass(0.2f);
    orb.AddComponent<Torvik::Grabbable>();
}
}  // namespace

void BuildDemoScene(World& world) {
    world.Build([&] {
        const PlayerRig rig = BuildSetupRoom(world);
        BuildManager(world);
        AddZone(world, kDemoNextZoneName, DemoZoneType::NextAudio, kNextZoneAt, Vector3(kZoneSize));
        AddZone(world, kDemoBackZoneName, DemoZoneType::PreviousAudio, kBackZoneAt, Vector3(kZoneSize));
        AddZone(world, kDemoDetectorName, DemoZoneType::TagDetector, kDetectorAt, Vector3(0.35f));
        StaticBox(world, "Pedestal", kPedestalAt, kPedestalSize, kGroundLayer);
        // Rests the orbs on the pedestal's top without overlap: 0.4 + 0.5 * 0.8 + 0.05 = 0.85.
        // That is also the detector's height, but the orbs lie 0.4 short of its centre in z, so
        // they start outside its 0.35 box.
        const float orbHeight = kPedestalAt.y + 0.5f * kPedestalSize.y + kOrbRadius;
        AddOrb(world, kDemoFightOrbName, "demofight", Vector3(0.15f, orbHeight, kPedestalAt.z));
        AddOrb(world, kDemoExitOrbName, "exitdemo", Vector3(-0.15f, orbHeight, kPedestalAt.z));
        GameObject& canvas =
            AddPointerCanvas(world, "TutorialCanvas", Vector3(0.0f, 1.7f, 1.4f), Vector2(1.4f, 0.3f));
        AddUILabel(world, canvas, "Hint",
                   "Right box: next. Left box: back. Red orb into the box: fight. Blue orb: quit.",
                   Vector2(1.3f, 0.2f), Vector2(0.0f));
        GameObject& avatar = BuildSetupAvatar(world, "DemoAvatar", Vector3(0.0f));
        // Keeps a pointer to the rig's head transform, so the head has to exist before this line
        // and stay for as long as the avatar uses it.
        avatar.AddComponent<VRAutoApplyScale>().headset = &rig.head->transform();
    });
}

}  // namespace game
