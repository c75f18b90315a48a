#pragma once
#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/CopyMap.h"
#include "engine/Object.h"

namespace engine {

// Clears class-wide state (static callback lists, static instances) when a world is torn down,
// so no test leaks into the next.
class StaticState {
public:
    using Reset = std::function<void()>;
    // Returns a number that identifies the registration (for Unregister).
    static int Register(Reset reset);
    static void Unregister(int id);
    static void ResetAll();
};

// A list of callbacks that may be added to and removed from while it is being raised: a callback
// added during a raise runs from the next raise on; one removed during a raise does not run.
//
// A listener is one of three kinds:
// - anonymous, `AddListener(callback)`: runs until removed;
// - owner-bound, `AddListener(owner, callback)`: dropped once the owner is destroyed;
// - target-bound, `AddListener(target, &T::Method)` or `AddListener(target, callback)` where the
//   callback takes the target as its first argument: calls the target, and is dropped once the
//   target is destroyed.
//
// Copies. A copied list owns its entries: adding to or removing from the copy leaves the original
// alone (tokens stay valid in both). When a tree of objects is copied, a target-bound listener whose
// target lies inside the copied tree is re-pointed at the target's copy; one whose target lies
// outside keeps it. Anonymous and owner-bound listeners keep what they captured, which still points
// at the original tree: scene builders that wire objects of a tree together bind through the
// target forms, so copies of the tree are wired to themselves.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Token = int;

    Event() = default;
    Event(const Event& other) : nextToken(other.nextToken) { CopyEntries(other); }
    Event& operator=(const Event& other) {
        if (this == &other) return *this;
        RemoveAllListeners();
        nextToken = other.nextToken;
        CopyEntries(other);
        return *this;
    }
    ~Event() {
        if (CopyMap::Active()) CopyMap::Forget(this);
    }

    Token AddListener(Callback callback) {
        return Add(Entry{0, std::move(callback), nullptr, nullptr, nullptr});
    }
    // A listener bound to an object stops being called (and is dropped) once the object is destroyed.
    Token AddListener(const Object& owner, Callback callback) {
        return Add(Entry{0, std::move(callback), nullptr, nullptr, owner.lifeline()});
    }
    // A listener that calls its target: a method of the target's class, or a callback taking the
    // target first. It is dropped once the target is destroyed and follows the target into copies.
    template <class T, class F,
              class = std::enable_if_t<std::derived_from<T, Object> && std::is_invocable_v<F&, T&, Args...>>>
    Token AddListener(T& target, F fn) {
        TargetCall call = [fn = std::move(fn)](Object& t, Args... args) mutable {
            std::invoke(fn, static_cast<T&>(t), args...);
        };
        return Add(Entry{0, nullptr, std::move(call), &target, target.lifeline()});
    }
    void RemoveListener(Token token) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e->token == token; });
        if (it == entries.end()) return;
        (*it)->removed = true;
        entries.erase(it);
    }
    void RemoveAllListeners() {
        for (auto& e : entries)
            e->removed = true;
        entries.clear();
    }
    int GetListenerCount() const { return static_cast<int>(entries.size()); }
    bool HasListeners() const { return !entries.empty(); }

    void Invoke(Args... args) {
        if (entries.empty()) return;
        auto snapshot = entries;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            if (e->life && !e->life->alive) {
                RemoveListener(e->token);
                continue;
            }
            if (e->target)
                e->targetCall(*e->target, args...);
            else
                e->callback(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    using TargetCall = std::function<void(Object&, Args...)>;
    struct Entry {
        Token token;
        Callback callback;
        TargetCall targetCall;
        Object* target;                  // set for target-bound listeners
        std::shared_ptr<Lifeline> life;  // of the owner or the target
        bool removed = false;
    };

    Token Add(Entry entry) {
        entry.token = nextToken++;
        entries.push_back(std::make_shared<Entry>(std::move(entry)));
        return entries.back()->token;
    }

    void CopyEntries(const Event& other) {
        bool hasTargets = false;
        for (auto& e : other.entries) {
            auto copy = std::make_shared<Entry>(*e);
            hasTargets = hasTargets || copy->target;
            entries.push_back(std::move(copy));
        }
        if (hasTargets)
            if (CopyMap* copying = CopyMap::Active()) copying->Track(this, &Event::Repoint);
    }

    static void Repoint(void* self, const CopyMap& map) {
        for (auto& e : static_cast<Event*>(self)->entries)
            if (e->target && e->life->alive)
                if (Object* counterpart = map.Find(e->target)) {
                    e->target = counterpart;
                    e->life = counterpart->lifeline();
                }
    }

    std::vector<std::shared_ptr<Entry>> entries;
    Token nextToken = 1;
};

// A class-wide callback list (a static member of a component class). It is emptied whenever a
// world is torn down.
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() : registration(StaticState::Register([this] { this->RemoveAllListeners(); })) {}
    ~StaticEvent() { StaticState::Unregister(registration); }
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;

private:
    int registration;
};

// A class-wide value (such as a registered instance) that returns to its initial value whenever a
// world is torn down.
template <class T>
class StaticValue {
public:
    explicit StaticValue(T initial = T{})
        : initialValue(initial),
          value(initial),
          registration(StaticState::Register([this] { value = initialValue; })) {}
    ~StaticValue() { StaticState::Unregister(registration); }
    StaticValue(const StaticValue&) = delete;
    StaticValue& operator=(const StaticValue&) = delete;

    T& operator*() { return value; }
    T* operator->() { return &value; }
    T& get() { return value; }
    StaticValue& operator=(T v) {
        value = std::move(v);
        return *this;
    }

private:
    T initialValue;
    T value;
    int registration;
};

}  // namespace engine
