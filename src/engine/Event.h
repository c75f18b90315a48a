#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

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
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Token = int;

    Event() = default;
    Event(const Event& other) : entries(other.entries), nextToken(other.nextToken) {}
    Event& operator=(const Event& other) {
        entries = other.entries;
        nextToken = other.nextToken;
        return *this;
    }

    Token AddListener(Callback callback) { return Add(std::move(callback), nullptr); }
    // A listener bound to an object stops being called (and is dropped) once the object is destroyed.
    Token AddListener(const Object& owner, Callback callback) { return Add(std::move(callback), owner.lifeline()); }
    void RemoveListener(Token token) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e->token == token; });
        if (it == entries.end()) return;
        (*it)->removed = true;
        entries.erase(it);
    }
    void RemoveAllListeners() {
        for (auto& e : entries) e->removed = true;
        entries.clear();
    }
    int GetListenerCount() const { return static_cast<int>(entries.size()); }
    bool HasListeners() const { return !entries.empty(); }

    void Invoke(Args... args) {
        if (entries.empty()) return;
        auto snapshot = entries;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            if (e->owner && !e->owner->alive) {
                RemoveListener(e->token);
                continue;
            }
            e->callback(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Token token;
        Callback callback;
        std::shared_ptr<Lifeline> owner;
        bool removed = false;
    };

    Token Add(Callback callback, std::shared_ptr<Lifeline> owner) {
        Token token = nextToken++;
        entries.push_back(std::make_shared<Entry>(Entry{token, std::move(callback), std::move(owner)}));
        return token;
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
        : initialValue(initial), value(initial), registration(StaticState::Register([this] { value = initialValue; })) {}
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
