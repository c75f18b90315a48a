#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

// The rounds in a magazine, with one graphic per round shown while that many are left.
class Magazine : public engine::Behaviour {
public:
    int CurrentBulletCount = 10;
    int MaxBulletCount = 10;
    // Child i is the graphic of round i.
    engine::Ref<engine::Transform> BulletGraphicsParent;

    void Awake() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void AddBullet();
    virtual void RemoveBullet();
    virtual void UpdateAllBulletGraphics();

private:
    void ShowRound(int index, bool shown);
};

}  // namespace Torvik
