#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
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
    void Invoke(Component& owner, const std::string& name, float delay, float rate,
                std::function<void()> call);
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
        uint64_t order;  // calls due in the same frame run in the order they were asked for
        bool cancelled = false;
    };
    using CallPtr = std::shared_ptr<DelayedCall>;
    static bool DueLater(const CallPtr& a, const CallPtr& b);
    void Schedule(const CallPtr& call);
    void Forget(const DelayedCall& call);
    std::vector<CallPtr>* PendingOf(const Component& owner);

    // A heap by due time, so a frame looks only at the calls that are due (cancelled ones leave it
    // when they come up), and each owner's pending calls, so destruction cancels without a search.
    std::vector<CallPtr> invokes;
    std::unordered_map<const Component*, std::vector<CallPtr>> pendingByOwner;
    uint64_t nextOrder = 0;
};

}  // namespace engine
