/*
 * Runs a world's coroutines and its delayed calls. A co_await records in the promise what the
 * routine waits for; each pass then asks Ready about the suspended routines and hands those whose
 * wait is over to Resume. Resuming runs code that may start or stop other routines, so the list is
 * compacted only when none is running. Delayed calls live apart, in a heap by due time with an
 * index by owner for cancelling.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

// Returning normally lets the coroutine reach its final suspend, so Resume sees it as done and a
// routine awaiting it goes on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("A routine stopped on an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("A routine stopped on an exception");
    }
}

namespace {
Routine::promise_type& PromiseOf(Routine::Handle h) {
    return h.promise();
}
}  // namespace

template <WaitKind K>
void detail::SimpleWait<K>::await_suspend(Routine::Handle h) const noexcept {
    auto& p = PromiseOf(h);
    p.wait = K;
    World& w = World::Current();
    // The wait is stored as an absolute time: awaiting 2 seconds at time 10 gives 12.
    if constexpr (K == WaitKind::ScaledSeconds) p.until = w.timeAsDouble() + amount;
    if constexpr (K == WaitKind::RealSeconds) p.until = w.unscaledTimeAsDouble() + amount;
}
// The template's body is defined here and not in the header, so each kind the header's wait types
// use has to be instantiated here for their users to link.
template struct detail::SimpleWait<WaitKind::NextFrame>;
template struct detail::SimpleWait<WaitKind::ScaledSeconds>;
template struct detail::SimpleWait<WaitKind::RealSeconds>;
template struct detail::SimpleWait<WaitKind::FixedStep>;
template struct detail::SimpleWait<WaitKind::EndOfFrame>;

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = PromiseOf(h);
    p.wait = WaitKind::Condition;
    p.condition = predicate;
}

void WaitWhile::await_suspend(Routine::Handle h) {
    auto& p = PromiseOf(h);
    p.wait = WaitKind::Condition;
    p.condition = [pred = predicate] { return !pred(); };
}

// Returning false lets the outer routine carry on without suspending. That covers a child that
// ends during its first step, which runs inside Start; linking to it would wait for something
// already over.
bool Routine::await_suspend(Handle outer) {
    RoutineState* outerState = outer.promise().state;
    if (!outerState || !outerState->owner || !handle) return false;
    Coroutine child = World::Current().routines().Start(*outerState->owner, std::move(*this));
    if (!child.IsRunning()) return false;
    auto& p = outer.promise();
    p.wait = WaitKind::Routine;
    p.child = child.get();
    child.get()->parent = outerState;
    return true;
}

// Each remaining frame is destroyed by this loop, so children need no stopping of their own.
// Marking the states finished makes Coroutine handles that outlive the scheduler read as not
// running.
RoutineScheduler::~RoutineScheduler() {
    for (auto& s : routines)
        if (s->handle) {
            s->handle.destroy();
            s->handle = nullptr;
            s->finished = true;
        }
}

Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return Coroutine();
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->owner = &owner;
    state->id = nextId++;
    // Set before the first resume, because a routine awaited in that step finds its owner through
    // this pointer.
    h.promise().state = state.get();
    // Listed before the first resume too, so a StopAll made from inside that step finds it.
    routines.push_back(state);
    Resume(*state);
    return Coroutine(state);
}

// Stopping a routine that waits for another stops the awaited one as well. The child is copied out
// first because the promise holding it dies with the frame.
void RoutineScheduler::Finish(RoutineState& s) {
    s.finished = true;
    // A frame can't be destroyed while its own code runs, so it is only marked here and Resume
    // calls Finish again afterwards.
    if (s.running) return;  // destroyed when the resume returns
    if (s.handle) {
        auto child = s.handle.promise().child;
        s.handle.destroy();
        s.handle = nullptr;
        if (child && !child->finished) Stop(child);
    }
}

// Confirms that the waiter is still suspended on this very child; it may have been stopped since.
bool RoutineScheduler::AwaitsChild(const RoutineState& waiter, const RoutineState& child) {
    if (waiter.finished || waiter.running || !waiter.handle) return false;
    const auto& p = waiter.handle.promise();
    return p.wait == WaitKind::Routine && p.child.get() == &child;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    Finish(*state);
}

void RoutineScheduler::StopAll(const Component& owner) {
    // Destroying a frame runs the destructors of its locals, which may change the list, so the
    // loop walks a copy.
    auto copy = routines;
    for (auto& s : copy)
        if (s->owner == &owner) Stop(s);
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(
        std::count_if(routines.begin(), routines.end(), [](auto& s) { return !s->finished; }));
}

void RoutineScheduler::Resume(RoutineState& s) {
    auto& p = s.handle.promise();
    // Cleared before resuming, so the promise holds just what the next co_await sets.
    p.wait = WaitKind::None;
    p.condition = nullptr;
    p.child.reset();
    // Resumes nest, as when a routine starts another one, so the outer routine is put back
    // afterwards.
    RoutineState* outer = running;
    running = &s;
    s.running = true;
    s.handle.resume();
    s.running = false;
    running = outer;
    s.suspendedFrame = world.frameCount();
    s.suspendedPass = passNumber;
    if (!s.handle.done() && !s.finished) return;
    // Worked out before Finish destroys the handle. A routine stopped from inside doesn't count as
    // completed: its waiter is not resumed here but by an Update pass, where Ready sees the child
    // finished.
    bool completed = s.handle.done() && !s.finished;
    Finish(s);
    // The routine that awaited this one goes on in the same step, so chained sequences lose no frame.
    if (completed && s.parent && AwaitsChild(*s.parent, s)) Resume(*s.parent);
}

bool RoutineScheduler::Ready(RoutineState& s, Routine::promise_type& p, Pass pass) const {
    switch (p.wait) {
        case WaitKind::FixedStep:
            return pass == Pass::Fixed;
        case WaitKind::EndOfFrame:
            return pass == Pass::EndOfFrame;
        case WaitKind::Routine:
            return pass == Pass::Update && (!p.child || p.child->finished);
        default:
            break;
    }
    // The remaining kinds need an Update pass in a later frame than the one they were suspended
    // in: a wait of 0 seconds begun in frame 7 ends in frame 8 at the earliest.
    if (pass != Pass::Update || world.frameCount() <= s.suspendedFrame) return false;
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledSeconds:
            // The tolerance absorbs rounding in summed time steps: 0.1 added ten times gives
            // 0.9999999999999999, which still ends a wait until 1.0.
            return world.timeAsDouble() >= p.until - 1e-9;
        case WaitKind::RealSeconds:
            return world.unscaledTimeAsDouble() >= p.until - 1e-9;
        case WaitKind::Condition:
            return !p.condition || p.condition();
        default:
            return false;
    }
}

void RoutineScheduler::ResumePass(Pass pass) {
    ++passNumber;
    // The count is fixed up front, so routines started during the pass are not visited by it.
    size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        auto s = routines[i];
        // The pass number keeps a routine from being resumed twice in one pass, such as a waiter
        // continued by its child that then awaits another fixed step.
        if (s->finished || s->running || !s->handle || s->suspendedPass == passNumber) continue;
        if (Ready(*s, s->handle.promise(), pass)) Resume(*s);
    }
    Compact();
}

void RoutineScheduler::ResumeAfterUpdate() {
    ResumePass(Pass::Update);
}
void RoutineScheduler::ResumeAfterFixedStep() {
    ResumePass(Pass::Fixed);
}
void RoutineScheduler::ResumeAtEndOfFrame() {
    ResumePass(Pass::EndOfFrame);
}

void RoutineScheduler::Compact() {
    // A pass further up the stack may be walking the list by index, so nothing is removed while a
    // routine runs.
    if (running) return;
    std::erase_if(routines, [](auto& s) { return s->finished && !s->running; });
}

// The standard heap keeps its greatest element in front, so the comparison is reversed to bring up
// the earliest call, then the lowest order.
bool RoutineScheduler::DueLater(const CallPtr& a, const CallPtr& b) {
    if (a->due != b->due) return a->due > b->due;
    return a->order > b->order;
}

void RoutineScheduler::Schedule(const CallPtr& call) {
    invokes.push_back(call);
    std::push_heap(invokes.begin(), invokes.end(), DueLater);
}

// The owner's pending calls; a component that went without cancelling (its address reused) has
// none, whatever its slot still holds.
std::vector<RoutineScheduler::CallPtr>* RoutineScheduler::PendingOf(const Component& owner) {
    auto it = pendingByOwner.find(&owner);
    if (it == pendingByOwner.end()) return nullptr;
    std::erase_if(it->second, [&](const CallPtr& d) { return d->life != owner.lifeline() || d->cancelled; });
    if (it->second.empty()) {
        pendingByOwner.erase(it);
        return nullptr;
    }
    return &it->second;
}

void RoutineScheduler::Forget(const DelayedCall& call) {
    auto it = pendingByOwner.find(call.owner);
    if (it == pendingByOwner.end()) return;
    std::erase_if(it->second, [&](const CallPtr& d) { return d.get() == &call; });
    if (it->second.empty()) pendingByOwner.erase(it);
}

void RoutineScheduler::Invoke(Component& owner, const std::string& name, float delay, float rate,
                              std::function<void()> call) {
    // Asked for at time 10 with delay 2 and rate 0.5, a call is due at 12, 12.5, 13 and so on.
    auto d = std::make_shared<DelayedCall>(DelayedCall{
        &owner, owner.lifeline(), name, world.timeAsDouble() + delay, rate, std::move(call), nextOrder++});
    pendingByOwner[&owner].push_back(d);
    Schedule(d);
}

// A null name cancels all of the owner's calls. They are only marked, since taking entries out of
// the middle would break the heap.
void RoutineScheduler::CancelInvoke(const Component& owner, const std::string* name) {
    std::vector<CallPtr>* pending = PendingOf(owner);
    if (!pending) return;
    for (auto& d : *pending)
        if (!name || d->name == *name) d->cancelled = true;
    // Called again for its clean-up, which drops the calls just marked and the owner's slot if it
    // is now empty.
    PendingOf(owner);
}

bool RoutineScheduler::IsInvoking(const Component& owner, const std::string& name) const {
    auto it = pendingByOwner.find(&owner);
    if (it == pendingByOwner.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const CallPtr& d) {
        return !d->cancelled && d->life == owner.lifeline() && d->name == name;
    });
}

// Due calls are taken off the heap before the first one runs, so a call that schedules more can't
// disturb the popping, and a repeating call runs at most once per pass.
void RoutineScheduler::RunDueInvokes() {
    const double now = world.timeAsDouble();
    std::vector<CallPtr> due;
    while (!invokes.empty() && invokes.front()->due - 1e-9 <= now) {
        std::pop_heap(invokes.begin(), invokes.end(), DueLater);
        CallPtr d = std::move(invokes.back());
        invokes.pop_back();
        if (!d->cancelled) due.push_back(std::move(d));
    }
    // Order of asking beats due time within a pass: at 5.03, a call asked for first and due at
    // 5.02 runs before a later one due at 5.01.
    std::sort(due.begin(), due.end(), [](const CallPtr& a, const CallPtr& b) { return a->order < b->order; });
    for (auto& d : due) {
        // An earlier call of this pass may have cancelled it or destroyed its owner.
        if (d->cancelled) continue;
        if (!d->life->alive) {
            d->cancelled = true;
            Forget(*d);
            continue;
        }
        // Rescheduled before it runs, so the call can cancel its own repeats. The next time counts
        // from the due time, not from now: due at 12 and run at 12.03 with rate 0.5, it is next
        // due at 12.5. A rate of 0 steps by the frame's delta time.
        if (d->rate >= 0) {
            d->due += d->rate > 0 ? d->rate : world.deltaTime();
            Schedule(d);
        } else {
            // Retired before it runs, so the call may ask for itself again under the same name.
            d->cancelled = true;
            Forget(*d);
        }
        d->call();
    }
}

}  // namespace engine
