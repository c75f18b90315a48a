#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace Torvik {

// The framework's one utility object: log lines that also show on an in-world panel, and
// positional one-shot sounds whose pitch follows the time scale.
class VRUtils : public engine::Behaviour {
public:
    std::string DebugFont;  // empty: not set
    engine::Color LogTextColor{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color WarnTextColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color ErrTextColor{1.0f, 0.0f, 0.0f, 1.0f};
    // Parent of the panel lines; none turns the panel off.
    engine::Ref<engine::Transform> DebugTextHolder;
    std::string LastDebugMsg;

    // The registered utility, else the first in the scene, else a new object "VRUtils" with one.
    static VRUtils& Instance();
    // The registered utility, or null; never creates one.
    static VRUtils* Existing();

    void Awake() override;
    void OnCopied(engine::CopyMap& map) override;

    void Log(const std::string& message);
    void Warn(const std::string& message);
    void Error(const std::string& message);
    // Shows a message on the panel only.
    void VRDebugLog(const std::string& message, const engine::Color& color);

    // Both return the playing source on its temporary object, or null without a clip.
    engine::AudioSource* PlaySpatialClipAt(std::shared_ptr<engine::AudioClip> clip,
                                           const engine::Vector3& position, float volume, float spatialBlend,
                                           float randomizePitch);
    engine::AudioSource* PlaySpatialClipAt(std::shared_ptr<engine::AudioClip> clip,
                                           const engine::Vector3& position, float volume, float spatialBlend,
                                           float minPitch, float maxPitch, float randomizePitch);

    static constexpr int kMaxTextEntries = 10;

private:
    bool RepeatLastLine(const std::string& message);
    void AddLine(const std::string& message, const engine::Color& color);
    void PruneOldestLines();
    float OneShotPitch(float minPitch, float maxPitch, float randomizePitch) const;

    static engine::StaticValue<engine::Ref<VRUtils>> instance;

    int lastMessageCount = 0;
};

}  // namespace Torvik
