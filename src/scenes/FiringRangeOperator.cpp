/*
 * Plays a planned shooter through a firing range run and reports what came of it. Without a
 * devices file, each frame passes the world and the clock to the shooter, and the end of its plan
 * marks the run finished; with one, the plan stays idle. Collect then gathers the scene's tally,
 * its remaining objects and the dispenser's stock into one stored summary. The text and JSON
 * writers both read that summary and write nothing until it exists.
 */
#include "scenes/FiringRangeOperator.h"

#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/xr/InputDeviceCharacteristics.h"
#include "scenes/DeviceScript.h"
#include "scenes/FiringRangeScene.h"
#include "scenes/FiringRangeTally.h"
#include "scenes/HandRecord.h"
#include "weapons/AmmoDispenser.h"
#include "weapons/BulletHole.h"

namespace game {
namespace {
using C = engine::InputDeviceCharacteristics;
// A run driven by a devices file has no plan of its own to finish.
constexpr double kUnscriptedSeconds = 30.0;

// Joins the counts as "2 board, 1 floor" for {board: 2, floor: 1}. The map keeps its keys sorted,
// so equal results give equal text, and the separator is left out while the string is still empty.
std::string StuckText(const std::map<std::string, int>& stuck) {
    std::string out;
    for (const auto& [how, count] : stuck)
        out += fmt::format("{}{} {}", out.empty() ? "" : ", ", count, how);
    return out.empty() ? "none stuck" : out;
}
}  // namespace

FiringRangeOperator::FiringRangeOperator(const ArenaOptions& options, const DeviceScript& script)
    : scripted(!options.devicesFile) {
    // The order is head, left hand, right hand; swapping the last two would have the plan move the
    // wrong hands.
    shooter.SetDevices(script.ConnectedDevice(C::HeadMounted),
                       script.ConnectedDevice(C::Left | C::Controller | C::HeldInHand),
                       script.ConnectedDevice(C::Right | C::Controller | C::HeldInHand));
}

double FiringRangeOperator::DefaultSeconds(const ArenaOptions& /*options*/) const {
    return scripted ? shooter.length() : kUnscriptedSeconds;
}

void FiringRangeOperator::BeforeFrame(engine::World& world, float /*frameTime*/) {
    if (!scripted) return;
    // Unscaled time keeps the plan at its own pace when the world's time scale changes. The
    // finished flag is read after the step, so it is set in the same frame the plan ends.
    shooter.BeforeFrame(world, world.unscaledTimeAsDouble());
    finished = shooter.finished();
}

// A null plan, a missing tally or a missing dispenser is no error: the fields each would fill keep
// their initial values.
FiringRangeSummary FiringRangeOperator::Read(engine::World& world, const FiringRangeShooter* plan) {
    FiringRangeSummary s;
    if (plan) {
        s.steps = static_cast<int>(plan->stepsDone());
        s.timedOut = plan->timedOutSteps();
    }
    if (const auto* tally = world.FindObjectOfType<FiringRangeTally>(true)) {
        s.shots = tally->shots;
        s.dryClicks = tally->dryClicks;
        s.hits = tally->hits;
        s.damage = tally->damage;
        s.destroyed = tally->destroyed;
        s.respawned = tally->respawned;
        s.magazinesEjected = tally->magazinesEjected;
        s.arrowsLoosed = tally->arrowsLoosed;
        s.arrowsStuck = tally->arrowsStuck;
        s.explosions = tally->explosions;
        s.bodiesPushed = tally->bodiesPushed;
        s.stabs = tally->stabs;
        s.stabReleases = tally->stabReleases;
        s.swordTouches = tally->swordTouches;
        // Goes over the fixed list of names, so a target that was destroyed, respawned and
        // destroyed again is listed once. That is why this list can be shorter than the tally's
        // destroyed count.
        for (const char* target : kFiringRangeTargets) {
            ++s.targets;
            if (tally->destroyedTargets.count(target)) s.targetsDestroyed.emplace_back(target);
        }
    }
    // Counts the holes present at this moment, not all that were made.
    s.holesAlive = static_cast<int>(world.FindObjectsOfType<Torvik::BulletHole>().size());
    for (const auto* line : world.FindObjectsOfType<engine::LineRenderer>()) {
        // Lines are told apart by object name alone, so renaming the marker's lines would drop
        // them from the count without an error. Two lines of 10 and 15 points give 2 lines and 25
        // points.
        if (line->gameObject().name() != "DrawLine") continue;
        ++s.lines;
        s.linePoints += line->positionCount();
    }
    if (const auto* dispenser = world.FindObjectOfType<Torvik::AmmoDispenser>(true)) {
        s.pistolClips = dispenser->CurrentPistolClips;
        s.rifleClips = dispenser->CurrentRifleClips;
        s.shotgunShells = dispenser->CurrentShotgunShells;
    }
    return s;
}

void FiringRangeOperator::Collect(engine::World& world, ArenaSummary& /*summary*/) {
    // With a devices file the shooter never ran, so its step figures are kept out of the summary.
    collected = Read(world, scripted ? &shooter : nullptr);
}

void FiringRangeOperator::PrintText(const ArenaSummary& /*summary*/, std::ostream& out) const {
    if (!collected) return;
    const FiringRangeSummary& s = *collected;
    // The arguments fill the placeholders by position, and many are plain counts, so a swapped
    // pair would print under the wrong labels unnoticed. Damage is rounded here, 61.7 to 62, while
    // the JSON keeps the stored value.
    out << fmt::format(
        "Firing range\n"
        "  plan steps: {}, timed out: {}\n"
        "  shots: {}\n"
        "  dry clicks: {}\n"
        "  hits: {}\n"
        "  damage: {:.0f}\n"
        "  destroyed: {} (targets {} of {}), respawned: {}\n"
        "  holes alive: {}\n"
        "  magazines ejected: {}\n"
        "  stock left: {} pistol clips, {} rifle clips, {} shotgun shells\n"
        "  arrows loosed: {} ({})\n"
        "  explosions: {}, bodies thrown: {}\n"
        "  stabs: {}, released: {}\n"
        "  lines drawn: {} ({} points)\n"
        "  sword touches: {}\n",
        s.steps, JoinedNames(s.timedOut), s.shots, s.dryClicks, s.hits, s.damage, s.destroyed,
        s.targetsDestroyed.size(), s.targets, s.respawned, s.holesAlive, s.magazinesEjected, s.pistolClips,
        s.rifleClips, s.shotgunShells, s.arrowsLoosed, StuckText(s.arrowsStuck), s.explosions, s.bodiesPushed,
        s.stabs, s.stabReleases, s.lines, s.linePoints, s.swordTouches);
}

void FiringRangeOperator::AddJson(const ArenaSummary& /*summary*/, nlohmann::ordered_json& doc) const {
    if (!collected) return;
    const FiringRangeSummary& s = *collected;
    // The ordered document keeps the keys as written here. A braced list becomes an object only
    // while each entry is a pair that starts with a string; one entry of another shape would turn
    // the whole list into an array.
    doc["firingRange"] = {
        {"planSteps", s.steps},
        {"timedOut", s.timedOut},
        {"shots", s.shots},
        {"dryClicks", s.dryClicks},
        {"hits", s.hits},
        {"damage", s.damage},
        {"destroyed", s.destroyed},
        {"targetsDestroyed", s.targetsDestroyed},
        {"targets", s.targets},
        {"respawned", s.respawned},
        {"holesAlive", s.holesAlive},
        {"magazinesEjected", s.magazinesEjected},
        {"stockLeft",
         {{"pistolClips", s.pistolClips}, {"rifleClips", s.rifleClips}, {"shotgunShells", s.shotgunShells}}},
        {"arrowsLoosed", s.arrowsLoosed},
        {"arrowsStuck", s.arrowsStuck},
        {"explosions", s.explosions},
        {"bodiesPushed", s.bodiesPushed},
        {"stabs", s.stabs},
        {"stabReleases", s.stabReleases},
        {"lines", s.lines},
        {"linePoints", s.linePoints},
        {"swordTouches", s.swordTouches}};
}

}  // namespace game
