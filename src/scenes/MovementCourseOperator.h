#pragma once
#include "scenes/SceneOperator.h"

namespace game {

// "SceneMovementCourse" is played by its device script and reports through its course log; its run
// lasts the script's 40 s.
class MovementCourseOperator : public SceneOperator {
public:
    static constexpr double kCourseSeconds = 40.0;

    double DefaultSeconds(const ArenaOptions&) const override { return kCourseSeconds; }
};

}  // namespace game
