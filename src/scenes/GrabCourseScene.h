#pragma once
#include <filesystem>

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kGrabCourseSceneName = "SceneGrabCourse";
// The course's own operator: the device script it plays unless --devices replaces it.
inline constexpr const char* kGrabCourseScriptFile = "grab-course.json";
// The prefix of the course's log lines.
inline constexpr const char* kGrabCourseLogTag = "[GRAB COURSE]";

// Builds "SceneGrabCourse" into the world: the player rig before a table, a pistol that goes into a
// holster on the hip, a knife that flies back to its sheath, a door handle that poses the hand, a
// crank, shelves that hand out and pull in magazines, and a box 6 m away to pull over with the
// right hand's remote grabber. The zones and the pistol report to the log.
void BuildGrabCourse(engine::World& world);

// Registers the scene and the templates it uses.
void RegisterGrabCourseScene();

// The course's default device script, in the source tree's app/scripts/.
std::filesystem::path GrabCourseScriptPath();

}  // namespace game
