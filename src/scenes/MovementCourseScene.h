#pragma once
#include <filesystem>

#include "engine/Math.h"

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kMovementCourseSceneName = "SceneMovementCourse";
// The course's own operator: the device script it plays unless --devices replaces it.
inline constexpr const char* kMovementCourseScriptFile = "movement-course.json";

// Where the course's parts stand (world space, +z ahead of the player at the start). The device
// script (app/scripts/movement_course.py) is written against the same numbers.
namespace movement_course {
// The ferry carries the player from the start to the foot of the wall.
inline constexpr engine::Vector3 kFerryStart{0.0f, 0.1f, -2.0f};
inline constexpr engine::Vector3 kFerryDock{0.0f, 0.1f, 3.1f};
inline constexpr float kFerryTop = 0.15f;
// The player starts this far ahead of the ferry's centre.
inline constexpr float kPlayerOnFerry = 0.5f;
// The wall's face, its top (ledge A, 3 m deep) and the rungs on it.
inline constexpr float kWallFace = 4.0f;
inline constexpr float kLedgeTop = 4.0f;
inline constexpr float kLedgeADepth = 3.0f;
inline constexpr engine::Vector3 kRungs[] = {
    {0.15f, 2.075f, 3.94f}, {-0.15f, 2.775f, 3.94f}, {0.15f, 3.475f, 3.94f}};
// The bar above the wall's top edge the climber pulls over.
inline constexpr engine::Vector3 kLedgeHandle{0.0f, 4.175f, 4.2f};
// The box on its stand on ledge A.
inline constexpr engine::Vector3 kCarryBox{-0.5f, 4.875f, 4.8f};
// The lift shuttles between ledge A's far edge and ledge B.
inline constexpr engine::Vector3 kLiftDockA{0.0f, 3.9f, 7.8f};
inline constexpr engine::Vector3 kLiftDockB{0.0f, 3.9f, 11.2f};
inline constexpr float kLiftWaits = 17.5f;  // seconds at each dock (the first wait from the start)
inline constexpr float kLedgeBStart = 12.0f;
inline constexpr float kLedgeBDepth = 3.0f;
// The grapple on its stand on ledge B, and ledge C high beyond ledge B, over the floor.
inline constexpr engine::Vector3 kGrapple{0.5f, 4.85f, 13.3f};
inline constexpr engine::Vector3 kLedgeC{0.0f, 7.25f, 18.0f};
inline constexpr engine::Vector3 kLedgeCSize{4.0f, 0.5f, 2.0f};
// On the floor where the player lands: the jet on its stand, the zipline, the scaled statues.
inline constexpr engine::Vector3 kJet{-0.6f, 0.85f, 17.55f};
inline constexpr engine::Vector3 kZiplineStart{0.8f, 2.0f, 22.6f};
inline constexpr engine::Vector3 kZiplineEnd{8.8f, 2.0f, 22.6f};
inline constexpr engine::Vector3 kStatues[] = {{-2.0f, 0.25f, 0.0f}, {2.0f, 0.25f, 0.0f}};
}  // namespace movement_course

// Builds "SceneMovementCourse" into the world: the player rig with climbing, platform support,
// height calibration and arm swing; a ferry to a 4 m wall with rungs up to ledge A, a lift from
// ledge A to ledge B, a grapple on ledge B aimed at ledge C overhead, and on the floor beyond a hand
// jet, a zipline and statues the player can scale. A course log reports the rig and its tools.
void BuildMovementCourse(engine::World& world);

void RegisterMovementCourseScene();

// The course's default device script, in the source tree's app/scripts/.
std::filesystem::path MovementCourseScriptPath();

}  // namespace game
