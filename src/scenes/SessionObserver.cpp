/*
 * Polls the session after each frame, in two stages split by result.over. While it is false, kills
 * are scanned and progress reports are taken on their own timers, until the game manager says the
 * game is over and the outcome is read from the stored preferences. After that the active scene's
 * name is compared with the one noted on the first call, and a change sets done.
 */
#include "scenes/SessionObserver.h"

#include "combat/VREnemyAI.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "session/VRGameManager.h"
#include "session/VRPlayerHealth.h"
#include "session/VRWristDisplayManager.h"

namespace game {
namespace {
// Dead enemies stay for 3 s before they are removed; a scan twice a second sees every one.
constexpr double kKillScanInterval = 0.5;

VRGameManager* Manager() {
    return VRGameManager::Instance.get().get();
}
}  // namespace

bool SessionObserver::HasSession(engine::World& world) {
    return world.FindObjectOfType<VRGameManager>() != nullptr;
}

void SessionObserver::AfterFrame(engine::World& world) {
    const double now = world.unscaledTimeAsDouble();
    if (arenaScene.empty()) arenaScene = world.scenes().active().name;
    if (!result.over) {
        if (now >= nextKillScan) {
            CountKills(world);
            nextKillScan = now + kKillScanInterval;
        }
        // The tiny allowance keeps rounding in the summed frame times from delaying a report by a
        // frame. With an interval of 30 the first report comes at 30 s, not at 0, and an interval
        // of zero or less turns reports off.
        if (interval > 0 && now + 1e-6 >= nextReport + interval) {
            nextReport += interval;
            Report(world, now);
        }
        if (const VRGameManager* manager = Manager(); manager && manager->IsGameOver()) {
            // No scan follows once the outcome is read, so this one picks up enemies that died
            // since the last timed scan.
            CountKills(world);
            ReadOutcome(world, now);
        }
        return;
    }
    const std::string& scene = world.scenes().active().name;
    if (!done && scene != arenaScene) {
        result.endScene = scene;
        done = true;
    }
}

void SessionObserver::Report(engine::World& world, double now) {
    SessionProgress p;
    p.at = now;
    // A missing wrist display or health object leaves its field at zero.
    if (const auto wrist = VRWristDisplayManager::Instance.get()) p.timeLeft = wrist->gameTimer;
    p.score = engine::PlayerPrefs::GetInt("CurrentSessionScore");
    if (const auto health = VRPlayerHealth::Instance.get()) p.health = health->currentHealth;
    for (const VREnemyAI* enemy : world.FindObjectsOfType<VREnemyAI>())
        if (enemy->currentState != EnemyState::Dead) ++p.enemiesAlive;
    reports.push_back(p);
}

void SessionObserver::CountKills(engine::World& world) {
    // An enemy stays dead through several scans; the set of instance numbers counts it once.
    for (const VREnemyAI* enemy : world.FindObjectsOfType<VREnemyAI>())
        if (enemy->currentState == EnemyState::Dead) killed.insert(enemy->gameObject().GetInstanceID());
}

void SessionObserver::ReadOutcome(engine::World& /*world*/, double now) {
    using engine::PlayerPrefs;
    result.over = true;
    result.endedAt = now;
    result.victory = PlayerPrefs::GetInt("Survived") == 1;
    result.score = PlayerPrefs::GetInt("LastSessionScore");
    result.highScore = PlayerPrefs::GetInt("HighScore");
    result.timeLeft = PlayerPrefs::GetFloat("TimeLeft");
    result.lifeLeft = PlayerPrefs::GetFloat("LifeLeft");
    // Life is tested before time, so a session that ends with both at zero is reported as a death.
    if (result.lifeLeft <= 0.0f)
        result.reason = "player died";
    else if (result.timeLeft <= 0.0f)
        result.reason = "time out";
    else
        result.reason = "mission complete";
}

}  // namespace game
