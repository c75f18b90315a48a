#include "input/VRUtils.h"

#include <vector>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"

namespace Torvik {

engine::StaticValue<engine::Ref<VRUtils>> VRUtils::instance;

namespace {
constexpr int kPanelFontSize = 32;
// A pitch of 0 would hold a one-shot forever; paused or slowed, it still plays (very slowly).
constexpr float kMinimumPitch = 0.01f;
}  // namespace

VRUtils& VRUtils::Instance() {
    if (VRUtils* registered = Existing()) return *registered;
    engine::World& world = engine::World::Current();
    VRUtils* utils = world.FindObjectOfType<VRUtils>();
    if (!utils) utils = &world.CreateGameObject("VRUtils").AddComponent<VRUtils>();
    *instance = engine::Ref<VRUtils>(utils);
    return *utils;
}

VRUtils* VRUtils::Existing() {
    return instance->get();
}

void VRUtils::Awake() {
    // Instance() may have registered this very utility before it woke.
    VRUtils* registered = Existing();
    if (registered && registered != this) {
        engine::Destroy(this);
        return;
    }
    *instance = engine::Ref<VRUtils>(this);
    if (DebugFont.empty()) engine::Debug::Log("DebugFont not specified for VRUTils component.");
}

void VRUtils::OnCopied(engine::CopyMap& map) {
    map.Remap(DebugTextHolder);
}

void VRUtils::Log(const std::string& message) {
    engine::Debug::Log(message);
    VRDebugLog(message, LogTextColor);
}

void VRUtils::Warn(const std::string& message) {
    engine::Debug::LogWarning(message);
    VRDebugLog(message, WarnTextColor);
}

void VRUtils::Error(const std::string& message) {
    engine::Debug::LogError(message);
    VRDebugLog(message, ErrTextColor);
}

void VRUtils::VRDebugLog(const std::string& message, const engine::Color& color) {
    if (!DebugTextHolder) return;
    if (message != LastDebugMsg || !RepeatLastLine(message)) AddLine(message, color);
    PruneOldestLines();
    LastDebugMsg = message;
}

bool VRUtils::RepeatLastLine(const std::string& message) {
    engine::Transform& holder = *DebugTextHolder;
    if (holder.childCount() == 0) return false;
    engine::Text* text = holder.GetChild(holder.childCount() - 1)->GetComponent<engine::Text>();
    if (!text) return false;
    ++lastMessageCount;
    text->text = fmt::format("({0}) {1}", lastMessageCount, message);
    return true;
}

void VRUtils::AddLine(const std::string& message, const engine::Color& color) {
    engine::GameObject& line = gameObject().world().CreateGameObject("Debug Text", DebugTextHolder.get());
    engine::Transform& t = line.transform();
    t.SetLocalPosition(engine::Vec3::zero);
    t.SetLocalScale(engine::Vec3::one);
    t.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    auto& text = line.AddComponent<engine::Text>();
    text.text = message;
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    text.verticalOverflow = engine::VerticalWrapMode::Overflow;
    text.color = color;
    text.fontSize = kPanelFontSize;
    text.font = DebugFont;
    text.raycastTarget = false;
    lastMessageCount = 1;
}

// Destruction waits for the end of the frame, so lines already on their way out are not counted:
// the number to remove is settled first, then that many of the oldest live lines go.
void VRUtils::PruneOldestLines() {
    engine::Transform& holder = *DebugTextHolder;
    std::vector<engine::GameObject*> live;
    for (int i = 0; i < holder.childCount(); ++i) {
        engine::GameObject& line = holder.GetChild(i)->gameObject();
        if (!line.destroyRequested()) live.push_back(&line);
    }
    const int excess = static_cast<int>(live.size()) - kMaxTextEntries;
    for (int i = 0; i < excess; ++i)
        engine::Destroy(live[static_cast<size_t>(i)]);
}

engine::AudioSource* VRUtils::PlaySpatialClipAt(std::shared_ptr<engine::AudioClip> clip,
                                                const engine::Vector3& position, float volume,
                                                float spatialBlend, float randomizePitch) {
    return PlaySpatialClipAt(std::move(clip), position, volume, spatialBlend, 1.0f, 1.0f, randomizePitch);
}

engine::AudioSource* VRUtils::PlaySpatialClipAt(std::shared_ptr<engine::AudioClip> clip,
                                                const engine::Vector3& position, float volume,
                                                float spatialBlend, float minPitch, float maxPitch,
                                                float randomizePitch) {
    if (!clip) return nullptr;
    engine::World& world = gameObject().world();
    engine::GameObject& temp = world.CreateGameObject("SpatialAudio - Temp");
    temp.transform().SetPosition(position);
    auto& source = temp.AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.pitch = OneShotPitch(minPitch, maxPitch, randomizePitch);
    source.spatialBlend = spatialBlend;
    source.volume = volume;
    source.Play();
    world.Destroy(&temp, clip->length());
    return &source;
}

float VRUtils::OneShotPitch(float minPitch, float maxPitch, float randomizePitch) const {
    const float timeScale = engine::Time::timeScale();
    float pitch = timeScale;
    if (randomizePitch != 0.0f)
        pitch = timeScale + engine::World::Current().random().Range(-randomizePitch, randomizePitch);
    else if (minPitch != 1.0f || maxPitch != 1.0f)
        pitch = timeScale * engine::World::Current().random().Range(minPitch, maxPitch);
    return pitch >= kMinimumPitch ? pitch : kMinimumPitch;
}

}  // namespace Torvik
