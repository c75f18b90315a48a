#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class World;

// Steps the routines and the delayed calls of one world.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world(world) {}
    ~RoutineScheduler();

    Coroutine Start(Component& owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(const Component& owner);
    int RunningCount() const;

    // The resume points of the frame.
    void ResumeAfterUpdate();
    void ResumeAfterFixedStep();
    void ResumeAtEndOfFrame();

    // Delayed calls by name, in scaled time.
    void Invoke(Component& owner, const std::string& name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string& name) const;
    void RunDueInvokes();

    // The routine being resumed right now (routines started from inside it belong to its owner).
    RoutineState* current() const { return running; }

private:
    enum class Pass { Update, Fixed, EndOfFrame };
    void ResumePass(Pass pass);
    bool Ready(RoutineState& s, Routine::promise_type& p, Pass pass) const;
    void Resume(RoutineState& s);
    void Finish(RoutineState& s);
    static bool AwaitsChild(const RoutineState& waiter, const RoutineState& child);
    void Compact();

    World& world;
    std::vector<std::shared_ptr<RoutineState>> routines;
    RoutineState* running = nullptr;
    int passNumber = 0;
    int nextId = 1;

    struct DelayedCall {
        Component* owner;
        std::shared_ptr<Lifeline> life;
        std::string name;
        double due;
        float rate;  // < 0 for a single call
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<DelayedCall>> invokes;
};

}  // namespace engine
