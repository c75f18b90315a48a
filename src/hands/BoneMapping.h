#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace Torvik {

// One finger of a bone mapping: entry i of one list goes with entry i of the other.
struct BoneObject {
    std::vector<engine::Ref<engine::Transform>> targetBones;
    std::vector<engine::Ref<engine::Transform>> destinationBones;
};

// Turns lists of destination bones towards the world rotations of their target bones, finger by
// finger, by Weight each frame. The last destination bone of a finger (its tip) is never turned.
class BoneMapping : public engine::Behaviour {
public:
    float Weight = 1.0f;
    std::vector<BoneObject> Fingers;
    bool ShowGizmos = true;

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void MapFinger(const BoneObject& finger) const;
};

}  // namespace Torvik
