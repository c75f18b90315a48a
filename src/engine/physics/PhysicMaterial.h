#pragma once
#include <memory>
#include <string>

namespace engine {

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface properties shared by colliders. Bullet has a single friction coefficient per contact, so
// the dynamic friction is the one that acts.
class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string materialName) : name(std::move(materialName)) {}

    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The combined value of two surfaces; when the modes differ, the later one in the list
    // Average < Minimum < Multiply < Maximum wins.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

using PhysicMaterialRef = std::shared_ptr<PhysicMaterial>;

}  // namespace engine
