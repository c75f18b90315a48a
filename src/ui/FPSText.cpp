#include "ui/FPSText.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace Torvik {
namespace {
constexpr float kSmoothing = 0.1f;
}

void FPSText::Awake() {
    text = GetComponent<engine::Text>();
}

void FPSText::Update() {
    smoothedDeltaTime += (gameObject().world().unscaledDeltaTime() - smoothedDeltaTime) * kSmoothing;
    ShowRate();
}

void FPSText::OnGUI() {
    ShowRate();
}

// The smoothed time approaches the frame time from below, so the rate rounds to nearest: rounded
// up it would never settle on the true rate. Without a usable time the text stays as it is.
void FPSText::ShowRate() {
    engine::Text* label = text.get();
    if (!label || !(smoothedDeltaTime > 0.0f) || !std::isfinite(smoothedDeltaTime)) return;
    label->text = std::to_string(engine::RoundToInt(1.0f / smoothedDeltaTime)) + " FPS";
}

}  // namespace Torvik
