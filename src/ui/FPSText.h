#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

namespace Torvik {

// Shows the smoothed frame rate ("72 FPS") in the text element on its object.
class FPSText : public engine::Behaviour {
public:
    float smoothedFrameTime() const { return smoothedDeltaTime; }

    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    void ShowRate();

    engine::Ref<engine::Text> text;
    float smoothedDeltaTime = 0.0f;
};

}  // namespace Torvik
