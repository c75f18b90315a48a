#include "ui/LaserPointer.h"

#include "engine/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

namespace Torvik {

void LaserPointer::Start() {
    line = GetComponent<engine::LineRenderer>();
}

void LaserPointer::SetLaserEnd(bool active) {
    if (engine::Transform* end = LaserEnd.get()) end->gameObject().SetActive(active);
}

void LaserPointer::LateUpdate() {
    engine::LineRenderer* laser = line.get();
    if (!Active) {
        SetLaserEnd(false);
        if (laser) laser->SetEnabled(false);
        return;
    }
    if (UseLineRenderer && laser) laser->SetEnabled(true);

    const engine::Vector3 origin = transform().position();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, transform().forward(), hit, MaxRange, ValidLayers,
                                 engine::QueryTriggerInteraction::Ignore)) {
        if (laser) {
            laser->useWorldSpace = true;
            laser->SetPositions({origin, hit.point});
        }
        if (engine::Transform* end = LaserEnd.get()) {
            end->gameObject().SetActive(true);
            end->SetPosition(hit.point);
            end->SetRotation(engine::LookRotation(hit.normal));
        }
        return;
    }
    const engine::Vector3 farEnd(0.0f, 0.0f, MaxRange);
    if (laser) {
        laser->useWorldSpace = false;
        laser->SetPositions({engine::Vector3(0.0f), farEnd});
    }
    if (engine::Transform* end = LaserEnd.get()) {
        end->SetLocalPosition(farEnd);
        end->gameObject().SetActive(false);
    }
}

}  // namespace Torvik
