#pragma once
#include <filesystem>

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kRigCourseSceneName = "SceneRigCourse";
// The course's own operator: the device script it plays unless --devices replaces it.
inline constexpr const char* kRigCourseScriptFile = "rig-course.json";

// Builds "SceneRigCourse" into the world: the player rig on a floor before a wall, a ledge with a
// landing pad beside it, a table with a box to carry, and on the ledge a box that changes hands, one
// that flies to the hand from a distance and one held by a joint against the wall.
void BuildRigCourse(engine::World& world);

void RegisterRigCourseScene();

// The course's default device script, in the source tree's app/scripts/.
std::filesystem::path RigCourseScriptPath();

}  // namespace game
