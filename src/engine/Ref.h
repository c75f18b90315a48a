#pragma once
#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

// A weak reference to a scene object or component. It reads as empty once its target is
// destroyed, so a partner that went away is never dereferenced.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target), life(target ? target->lifeline() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr(other.get()), life(other.get() ? other.get()->lifeline() : nullptr) {}

    T* get() const { return life && life->alive ? ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr = nullptr;
        life.reset();
    }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr = nullptr;
    std::shared_ptr<Lifeline> life;
};

}  // namespace engine
