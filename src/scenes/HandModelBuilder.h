#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace Torvik {
class AutoPoser;
class HandPoseBlender;
class HandPoser;
struct HandPose;
}  // namespace Torvik

namespace game {

// The project's hand model, built in code: a wrist and five fingers of three joints each (root to
// tip, the last at the fingertip), pointing along +z with the palm towards -y. Each finger hangs
// from a fixed base that carries its side of the hand, so a left and a right hand share one set of
// stored poses: every posed joint has the same local frame on both.
struct HandModelParts {
    engine::GameObject* root = nullptr;
    engine::Transform* wrist = nullptr;
    // Each finger's joints, root to tip, thumb first.
    std::array<std::vector<engine::Transform*>, 5> fingers;
    Torvik::HandPoser* poser = nullptr;
    Torvik::HandPoseBlender* blender = nullptr;
    Torvik::AutoPoser* autoPoser = nullptr;
};

inline constexpr const char* kFingerNames[5] = {"Thumb", "Index", "Middle", "Ring", "Pinky"};

// Builds a hand model under `parent` (call inside a scene build). With `posing` the root carries
// the poser (idle blend of "Open" and "Closed") and the auto-poser; without, only the joints.
HandModelParts BuildHandModel(engine::World& world, engine::Transform* parent, bool leftHand,
                              const std::string& name = "HandModel", bool posing = true);

// The stock pose of that name for this model ("Open", "Closed", or a HandPoseId name), or null.
std::shared_ptr<Torvik::HandPose> MakeStockHandPose(const std::string& name);

// Registers the stock poses as HandPose assets: "Open", "Closed" and one per HandPoseId.
void RegisterStockHandPoses();

}  // namespace game
