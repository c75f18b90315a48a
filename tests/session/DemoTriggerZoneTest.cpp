/*
 * Checks which tags make a trigger zone act, what it tells the demo manager, and that it stays
 * silent without one. Each case builds a zone, an optional manager and a tagged visitor outside,
 * then moves the visitor in and compares the log. The log is the measure: an accepted visitor
 * produces the zone's line and the manager's line and nothing else, a rejected one produces no
 * line at all. Two further tests cover the order of the detector's tags and a manager that has
 * been destroyed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "session/DemoTriggerZone.h"
#include "session/SceneDemoManager.h"
#include "session/SetupSceneSupport.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using engine::Vector3;

constexpr float kFrame = 1.0f / 72.0f;
const Vector3 kOutside(0.0f, 0.0f, 10.0f);

// The result is used as the object's name, which the zone repeats in its log lines, so it must
// agree with the expected texts further down.
const char* ZoneName(DemoZoneType type) {
    switch (type) {
        case DemoZoneType::NextAudio:
            return "NextZone";
        case DemoZoneType::PreviousAudio:
            return "BackZone";
        case DemoZoneType::TagDetector:
            break;
    }
    return "Detector";
}

struct ZoneCase {
    DemoZoneType zone;
    std::string tag;
    bool manager;
    // The line the zone logs and the manager's own line it leads to; empty: nothing happens.
    std::string zoneLine;
    std::string managerLine;
};

// Zone, tag and manager together are different for each case, which keeps the generated test names
// unique as gtest requires.
std::string Describe(const ZoneCase& c) {
    return std::string(ZoneName(c.zone)) + " " + c.tag + (c.manager ? " managed" : " alone");
}

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << Describe(c);
}

std::string CaseName(const ::testing::TestParamInfo<ZoneCase>& info) {
    return testsupport::TestName(Describe(info.param));
}

// A zone of each kind's trigger, the demo manager (or none), and a visitor with a tag that enters.
class DemoTriggerZoneTest : public ::testing::TestWithParam<ZoneCase> {
protected:
    void Build(const ZoneCase& c) {
        world.Build([&] {
            if (c.manager) {
                manager = &world.CreateGameObject("DemoManager").AddComponent<SceneDemoManager>();
                // Three empty entries are enough, since only the number of tracks matters for
                // being at the first or the last one.
                manager->audioClipsEN = {nullptr, nullptr, nullptr};
                manager->fightSceneName = testing::StubScene("ZoneTestFight");
            }
            auto& zoneObject = world.CreateGameObject(ZoneName(c.zone));
            zoneObject.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
            zone = &zoneObject.AddComponent<DemoTriggerZone>();
            zone->zoneType = c.zone;
            visitor = &world.CreateGameObject("Visitor");
            visitor->SetTag(c.tag);
            // The visitor starts 10 units from the zone, which is left at the origin, so the first
            // frame passes without a contact.
            visitor->transform().SetPosition(kOutside);
            visitor->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            visitor->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.2f));
        });
        world.Step(kFrame);
        // Next is tried on the last of the three tracks, back on the first.
        if (manager && c.zone == DemoZoneType::NextAudio) {
            manager->GoNext();
            manager->GoNext();
        }
    }
    // The visitor stays inside for three frames. As the log may show each line only once, this
    // also proves that a zone acts on entering and not on every frame of the stay.
    void Enter() {
        visitor->transform().SetPosition(Vector3(0.0f));
        for (int i = 0; i < 3; ++i)
            world.Step(kFrame);
    }

    engine::World world;
    SceneDemoManager* manager = nullptr;
    DemoTriggerZone* zone = nullptr;
    engine::GameObject* visitor = nullptr;
};

TEST_P(DemoTriggerZoneTest, ActsOnlyOnItsTagsAndOnlyWithAManager) {
    const ZoneCase& c = GetParam();
    Build(c);
    // Taken after Build, so lines logged while setting up or while moving on to the last track do
    // not count.
    const int before = static_cast<int>(world.log().Entries().size());
    Enter();
    const int lines = static_cast<int>(world.log().Entries().size()) - before;
    if (c.zoneLine.empty()) {
        EXPECT_EQ(lines, 0);
        return;
    }
    EXPECT_EQ(world.log().Count(c.zoneLine), 1);
    EXPECT_EQ(world.log().Count(c.managerLine), 1);
    // The exact number catches additional lines that the two checks above would miss.
    EXPECT_EQ(lines, 2);
}

const std::string kNext = "[TRIGGER] Hand detected in NEXT zone: NextZone";
const std::string kBack = "[TRIGGER] Hand detected in BACK zone: BackZone";
const std::string kExit = "[TRIGGER] Object with tag 'exitdemo' detected. Exiting...";
const std::string kFight = "[TRIGGER] Object with tag 'demofight' detected. Loading Fight...";
const std::string kAtLast = "[AUDIO] Already at the last track.";
const std::string kAtFirst = "[AUDIO] Already at the first track.";
const std::string kQuit = "<color=red>[EXIT]</color> Quitting Application...";
const std::string kLoading = "<color=red>[SCENE]</color> Loading Fight Scene: ZoneTestFight";

// Each of the two passes gives 4 pairs that act, 3 foreign tags on 2 audio zones and the hand on
// the detector: 4 + 6 + 1 = 11, so 22 cases in all.
std::vector<ZoneCase> Cases() {
    using Z = DemoZoneType;
    std::vector<ZoneCase> cases;
    for (const bool managed : {true, false}) {
        auto acted = [&](Z zone, const char* tag, const std::string& line, const std::string& effect) {
            // Without a manager even an accepted tag expects empty lines: the zone must not log
            // its own line when there is nobody to pass the event to.
            cases.push_back({zone, tag, managed, managed ? line : "", managed ? effect : ""});
        };
        acted(Z::NextAudio, "Hand", kNext, kAtLast);
        acted(Z::PreviousAudio, "Hand", kBack, kAtFirst);
        acted(Z::TagDetector, "exitdemo", kExit, kQuit);
        acted(Z::TagDetector, "demofight", kFight, kLoading);
        for (const char* other : {"demofight", "exitdemo", "Player"}) {
            cases.push_back({Z::NextAudio, other, managed, "", ""});
            cases.push_back({Z::PreviousAudio, other, managed, "", ""});
        }
        cases.push_back({Z::TagDetector, "Hand", managed, "", ""});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ZoneTagManager, DemoTriggerZoneTest, ::testing::ValuesIn(Cases()), CaseName);

// TEST_F supplies no parameter, so GetParam must not be called in these tests. That is why Build
// takes its case as an argument.
class DemoDetectorTest : public DemoTriggerZoneTest {};

TEST_F(DemoDetectorTest, TheExitTagIsTestedBeforeTheFightTag) {
    Build({DemoZoneType::TagDetector, "orb", true, "", ""});
    // Both tags are made the same after the first frame, so the zone must read them on entry, and
    // one visitor matches both. Only the quit may follow.
    zone->exitTag = "orb";
    zone->fightTag = "orb";
    Enter();
    EXPECT_TRUE(world.quitRequested);
    EXPECT_FALSE(world.log().Contains("Loading Fight"));
}

TEST_F(DemoDetectorTest, AZoneDoesNothingOnceItsManagerIsGone) {
    Build({DemoZoneType::TagDetector, "exitdemo", true, "", ""});
    world.Destroy(&manager->gameObject());
    // Lets the destruction take effect before the visitor enters, so the zone meets a reference to
    // an object that no longer exists.
    world.Step(kFrame);
    Enter();
    EXPECT_FALSE(world.quitRequested);
}

}  // namespace
}  // namespace game
