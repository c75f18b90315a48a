/*
 * Runs one session and turns what it saw into a summary, text and JSON. Before each frame the
 * scripted player and the optional pauser act; after it the observer, the hand watch and the
 * pauser look at the result. Collect copies their findings into an ArenaSummary, and PrintText and
 * AddJson take their figures from that summary, so Collect has to come first. A session that was
 * cut short takes its figures from the live game instead of the stored outcome.
 */
#include "scenes/SessionOperator.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/xr/InputDeviceCharacteristics.h"
#include "scenes/DeviceScript.h"
#include "session/VRPlayerHealth.h"
#include "session/VRWristDisplayManager.h"

namespace game {
namespace {
// A session that has not ended this long after its timer should have run out is cut off.
constexpr double kSessionOverrun = 60.0;
// After the timer: the game manager's delay before it loads the next scene, and a frame for it.
constexpr double kEndSceneAllowance = 11.0;

// Rounds down to whole seconds and shows a negative time as zero: 125.9 gives 02:05 and -0.2 gives
// 00:00. Minutes are not folded into hours, so 3600 gives 60:00.
std::string Clock(float seconds) {
    seconds = std::max(seconds, 0.0f);
    const int whole = static_cast<int>(std::floor(seconds));
    return fmt::format("{:02d}:{:02d}", whole / 60, whole % 60);
}

const char* ModeName(SessionMode mode) {
    return mode == SessionMode::Story ? "story" : "challenge";
}

std::string OutcomeName(const SessionOutcome& outcome) {
    if (!outcome.over) return "not over";
    return outcome.victory ? "Victory" : "Defeat";
}

std::string Moment(const std::optional<double>& seconds) {
    return seconds ? fmt::format("{:.3f} s", *seconds) : std::string("never");
}

void PrintPause(const ArenaSummary& s, std::ostream& out) {
    if (!s.pause) return;
    out << fmt::format("Pause asked for at {:.3f} s: began {}, ended {}\n", s.pause->at,
                       Moment(s.pause->began), Moment(s.pause->ended));
}

// The block ends with its own line break, so both callers place it in their format without adding
// one.
std::string HandLines(const ArenaSummary& s) {
    return fmt::format(
        "  spells thrown: {}\n"
        "  magic hits: {}\n"
        "  punches: {}\n"
        "  crystals taken: {}\n",
        s.spellsThrown, s.magicHits, s.punches, s.crystalsTaken);
}

// What an unfinished session has reached, read as the game keeps it.
void ReadSoFar(SessionOutcome& outcome) {
    // The running score has its own key, apart from the "LastSessionScore" that the observer reads
    // once the session is over. Time and life come from the live objects, and keep their zero
    // defaults if those are absent.
    outcome.score = engine::PlayerPrefs::GetInt("CurrentSessionScore");
    outcome.highScore = engine::PlayerPrefs::GetInt("HighScore");
    if (const auto wrist = VRWristDisplayManager::Instance.get()) outcome.timeLeft = wrist->gameTimer;
    if (const auto health = VRPlayerHealth::Instance.get()) outcome.lifeLeft = health->currentHealth;
}
}  // namespace

// An idle run still gets a player, but with kicks and hand combat off. The pauser exists only when
// a pause time was given, so each later use tests for it first; it is handed the right controller.
SessionOperator::SessionOperator(const ArenaOptions& options, const DeviceScript& script)
    : mode(options.mode),
      idle(options.idle),
      scripted(!options.window),
      player(ScriptedPlayerSettings{.kicks = !options.idle, .handCombat = !options.idle}) {
    player.UseDevices(script);
    if (options.pauseAt) {
        pauser.emplace(*options.pauseAt);
        using C = engine::InputDeviceCharacteristics;
        pauser->SetController(script.ConnectedDevice(C::Right | C::Controller | C::HeldInHand));
    }
}

// An upper limit on the run, since Finished normally ends it earlier: a duration of 300 gives 300
// + 11 + 60 = 371 seconds.
double SessionOperator::DefaultSeconds(const ArenaOptions& options) const {
    return options.duration + kEndSceneAllowance + kSessionOverrun;
}

void SessionOperator::BeforeFrame(engine::World& world, float frameTime) {
    // The observer sets over after a frame, so the player stops from the next frame on, while the
    // run goes on until the next scene shows.
    if (scripted && !observer.outcome().over) player.BeforeFrame(world, frameTime);
    // Works on unscaled time and outside the test above, so a pause can also be asked for in a
    // window.
    if (pauser) pauser->BeforeFrame(world, world.unscaledTimeAsDouble());
}

void SessionOperator::AfterFrame(engine::World& world) {
    observer.AfterFrame(world);
    hands.AfterFrame(world);
    if (pauser) pauser->AfterFrame(world.unscaledTimeAsDouble());
}

void SessionOperator::Collect(engine::World& world, ArenaSummary& summary) {
    summary.session = true;
    summary.outcome = observer.outcome();
    // Fills in the summary's copy; the observer's own outcome stays as it was, with over still
    // false.
    if (!summary.outcome.over) ReadSoFar(summary.outcome);
    summary.progress = observer.progress();
    summary.enemiesKilled = observer.enemiesKilled();
    summary.kicks = player.kicksStarted();
    hands.Collect(world);
    summary.spellsThrown = hands.spellsThrown();
    summary.magicHits = hands.magicHits();
    summary.punches = hands.punches();
    summary.crystalsTaken = hands.crystalsTaken();
    if (pauser) summary.pause = PauseReport{pauser->pauseAt(), pauser->pausedAt(), pauser->resumedAt()};
}

void SessionOperator::PrintText(const ArenaSummary& s, std::ostream& out) const {
    PrintPause(s, out);
    for (const SessionProgress& p : s.progress)
        out << fmt::format("[{:>4.0f} s] time left {} | score {} | health {:.0f} | enemies alive {}\n", p.at,
                           Clock(p.timeLeft), p.score, p.health, p.enemiesAlive);
    const SessionOutcome& o = s.outcome;
    // An unfinished session has no reason and no next scene, so both are left out and the score is
    // marked as so far.
    if (!o.over) {
        out << fmt::format(
            "Outcome: the session is not over\n"
            "  score so far: {}\n"
            "  time left: {}\n"
            "  life left: {:.6g}\n"
            "  enemies killed: {}\n"
            "  kicks: {}\n"
            "{}",
            o.score, Clock(o.timeLeft), o.lifeLeft, s.enemiesKilled, s.kicks, HandLines(s));
        return;
    }
    // The session can be over while the run stopped before the scene changed; endScene is then
    // empty and "(not loaded)" is printed.
    out << fmt::format(
        "Outcome: {} ({})\n"
        "  score: {}\n"
        "  high score: {}\n"
        "  time left: {}\n"
        "  life left: {:.6g}\n"
        "  enemies killed: {}\n"
        "  kicks: {}\n"
        "{}"
        "  next scene: {}\n",
        OutcomeName(o), o.reason, o.score, o.highScore, Clock(o.timeLeft), o.lifeLeft, s.enemiesKilled,
        s.kicks, HandLines(s), o.endScene.empty() ? "(not loaded)" : engine::EscapeForTerminal(o.endScene));
}

void SessionOperator::AddJson(const ArenaSummary& s, nlohmann::ordered_json& doc) const {
    const SessionOutcome& o = s.outcome;
    doc["mode"] = ModeName(mode);
    doc["idle"] = idle;
    doc["outcome"] = OutcomeName(o);
    doc["reason"] = o.reason;
    // Zero stands for a defeat and for an unfinished session alike; "outcome" tells them apart,
    // with "Defeat" or "not over".
    doc["Survived"] = o.over ? (o.victory ? 1 : 0) : 0;
    doc["score"] = o.score;
    doc["highScore"] = o.highScore;
    doc["TimeLeft"] = o.timeLeft;
    doc["LifeLeft"] = o.lifeLeft;
    doc["endedAt"] = o.endedAt;
    doc["enemiesKilled"] = s.enemiesKilled;
    doc["kicks"] = s.kicks;
    doc["spellsThrown"] = s.spellsThrown;
    doc["magicHits"] = s.magicHits;
    doc["punches"] = s.punches;
    doc["crystalsTaken"] = s.crystalsTaken;
    doc["nextScene"] = o.endScene;
    // The key is absent when no pause was asked for. A pause that was asked for but never began or
    // ended has null in that place.
    if (const auto& pause = s.pause) {
        auto& p = doc["pause"] = {{"at", pause->at}};
        p["began"] = pause->began ? nlohmann::ordered_json(*pause->began) : nlohmann::ordered_json();
        p["ended"] = pause->ended ? nlohmann::ordered_json(*pause->ended) : nlohmann::ordered_json();
    }
    // Starting from an explicit array makes a run without reports write [] rather than null.
    auto& progress = doc["progress"] = nlohmann::ordered_json::array();
    for (const SessionProgress& p : s.progress)
        progress.push_back({{"at", p.at},
                            {"timeLeft", p.timeLeft},
                            {"score", p.score},
                            {"health", p.health},
                            {"enemiesAlive", p.enemiesAlive}});
}

}  // namespace game
