#pragma once
#include <set>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// One progress report of a running session.
struct SessionProgress {
    double at = 0;  // simulated seconds since the run began
    float timeLeft = 0;
    int score = 0;
    float health = 0;
    int enemiesAlive = 0;
};

// What a finished session stored, as read back from the stored preferences.
struct SessionOutcome {
    bool over = false;
    bool victory = false;
    std::string reason;  // "player died", "time out" or "mission complete"
    int score = 0;
    int highScore = 0;
    float timeLeft = 0;
    float lifeLeft = 0;
    double endedAt = 0;  // simulated seconds since the run began
    std::string endScene;
};

// Watches a game session from outside, between frames: progress at a fixed simulated interval,
// the enemies killed, and the outcome once the game manager has ended the session.
class SessionObserver {
public:
    explicit SessionObserver(double progressInterval = 30.0) : interval(progressInterval) {}

    // Whether the world holds a session (a game manager).
    static bool HasSession(engine::World& world);

    // After every frame.
    void AfterFrame(engine::World& world);

    const std::vector<SessionProgress>& progress() const { return reports; }
    const SessionOutcome& outcome() const { return result; }
    int enemiesKilled() const { return static_cast<int>(killed.size()); }
    // The session is over and the scene it names next has been running for a frame.
    bool finished() const { return done; }

private:
    void Report(engine::World& world, double now);
    void CountKills(engine::World& world);
    void ReadOutcome(engine::World& world, double now);

    double interval;
    double nextReport = 0;
    double nextKillScan = 0;
    std::set<int> killed;  // instance numbers of enemies seen dead
    std::vector<SessionProgress> reports;
    SessionOutcome result;
    std::string arenaScene;
    bool done = false;
};

}  // namespace game
