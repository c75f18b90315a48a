#include "weapons/BowArm.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "weapons/Bow.h"

namespace Torvik {

namespace {
// At or below this draw (percent) the limb is straight at once.
constexpr float kRestPercent = 5.0f;
}  // namespace

void BowArm::Start() {
    engine::Vector3 e = transform().localEulerAngles();
    initialRotation = engine::Euler(e);
    // A limb with neither axis has no drawn pose and stays at rest.
    drawnRotation = initialRotation;
    if (RotateX) drawnRotation = engine::Euler(e.x + RotateDegrees, e.y, e.z);
    if (RotateZ) drawnRotation = engine::Euler(e.x, e.y, e.z + RotateDegrees);
}

void BowArm::OnCopied(engine::CopyMap& map) {
    map.Remap(BowItem);
}

void BowArm::Update() {
    Bow* bow = BowItem.get();
    if (!bow) return;
    float p = bow->DrawPercent();
    engine::Transform& t = transform();
    float step = Speed * engine::Time::deltaTime();
    if (p >= BowPercentStart)
        t.SetLocalRotation(engine::RotateTowards(t.localRotation(), drawnRotation, step));
    else if (p > kRestPercent)
        t.SetLocalRotation(engine::RotateTowards(t.localRotation(), initialRotation, step));
    else
        t.SetLocalRotation(initialRotation);
}

}  // namespace Torvik
