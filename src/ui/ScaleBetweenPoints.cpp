#include "ui/ScaleBetweenPoints.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Torvik {

void ScaleBetweenPoints::Update() {
    if (DoUpdate) Stretch();
}

void ScaleBetweenPoints::LateUpdate() {
    if (DoLateUpdate) Stretch();
}

void ScaleBetweenPoints::OnCopied(engine::CopyMap& map) {
    map.Remap(Begin);
    map.Remap(End);
}

void ScaleBetweenPoints::Stretch() {
    engine::Transform* from = Begin.get();
    engine::Transform* to = End.get();
    if (!from || !to) return;
    engine::Transform& t = transform();
    const engine::Vector3 a = from->position();
    const engine::Vector3 b = to->position();
    if (LookAtTarget) {
        t.SetPosition(a);
        t.LookAt(b, t.up());
    }
    engine::Vector3 scale = t.localScale();
    scale.z = engine::Distance(a, b);
    t.SetLocalScale(scale);
    t.SetPosition((a + b) * 0.5f);
}

}  // namespace Torvik
