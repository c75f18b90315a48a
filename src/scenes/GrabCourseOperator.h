#pragma once
#include <map>
#include <string>
#include <vector>

#include "scenes/HandRecord.h"
#include "scenes/SceneOperator.h"

namespace game {

// Watches "SceneGrabCourse" while its device script plays it: what each hand took hold of, how often
// each snap zone took something in, and how fast the crank's wheel was sent spinning.
class GrabCourseOperator : public SceneOperator {
public:
    double DefaultSeconds(const ArenaOptions& options) const override;
    void AfterFrame(engine::World& world) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

    const std::vector<std::string>& rightHandTook() const { return right.took; }
    const std::vector<std::string>& leftHandTook() const { return left.took; }
    // Snaps per zone, by zone name.
    const std::map<std::string, int>& snaps() const { return snapCounts; }
    float crankSpin() const { return fastestCrank; }

private:
    void WatchZones(engine::World& world);

    HandRecord left, right;
    std::map<std::string, int> snapCounts;
    std::map<std::string, float> lastSnapTimes;
    float fastestCrank = 0.0f;
};

}  // namespace game
