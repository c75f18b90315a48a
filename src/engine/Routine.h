#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/CopyMap.h"

namespace engine {

class Component;
class RoutineScheduler;

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, FixedStep, EndOfFrame, Condition, Routine };

struct RoutineState;

// A timed sequence: a C++20 coroutine owned by a component, started with
// Component::StartCoroutine and stepped by the world. Its first step runs at once, inside the call
// that starts it.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::function<bool()> condition;  // true when the wait is over
        std::shared_ptr<RoutineState> child;
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle = std::exchange(o.handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(handle, nullptr); }
    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine inside another starts it on the same owner and resumes the outer one as soon
    // as it has finished, in the same step (a chain of awaited routines loses no frame).
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle outer);
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (handle) handle.destroy();
        handle = nullptr;
    }
    Handle handle;
};

// The book-keeping of one running routine.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    int id = 0;
    int suspendedFrame = 0;
    int suspendedPass = 0;
    bool running = false;   // inside a resume right now
    bool finished = false;  // completed or stopped
    RoutineState* parent = nullptr;  // a routine waiting for this one
};

// A handle to a started routine, for StopCoroutine and for asking whether it still runs.
// A handle copied along with a tree of objects comes out empty: the copy runs none of the
// original's routines, so it reads as not running and stopping through it does nothing.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state(std::move(s)) {}
    Coroutine(const Coroutine& other) : state(CopyMap::Active() ? nullptr : other.state) {}
    Coroutine& operator=(const Coroutine& other) {
        if (this != &other) state = CopyMap::Active() ? nullptr : other.state;
        return *this;
    }
    Coroutine(Coroutine&&) noexcept = default;
    Coroutine& operator=(Coroutine&&) noexcept = default;
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const { return state && !state->finished; }
    explicit operator bool() const { return static_cast<bool>(state); }
    const std::shared_ptr<RoutineState>& get() const { return state; }

private:
    std::shared_ptr<RoutineState> state;
};

namespace detail {
template <WaitKind K>
struct SimpleWait {
    double amount = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await NextFrame(): resume in the next frame, after the frame step.
struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
// co_await WaitForSeconds(s): resume once s seconds of scaled game time have passed.
struct WaitForSeconds : detail::SimpleWait<WaitKind::ScaledSeconds> {
    explicit WaitForSeconds(float seconds) { amount = seconds; }
};
// co_await WaitForSecondsRealtime(s): resume once s seconds of unscaled time have passed.
struct WaitForSecondsRealtime : detail::SimpleWait<WaitKind::RealSeconds> {
    explicit WaitForSecondsRealtime(float seconds) { amount = seconds; }
};
// co_await WaitForFixedUpdate(): resume after the next fixed step (and its physics).
struct WaitForFixedUpdate : detail::SimpleWait<WaitKind::FixedStep> {};
// co_await WaitForEndOfFrame(): resume at the end of this frame.
struct WaitForEndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};

// co_await WaitUntil(pred): resume in the first frame (checked after the frame step) where pred holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
// co_await WaitWhile(pred): resume in the first frame where pred no longer holds.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
