#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/physics/Collider.h"
#include "grab/Grabbable.h"

namespace Torvik {

// Colliders mapped to the grabbable they belong to, in insertion order (a collector's candidates are
// visited in the order they entered). Keys are unique.
class GrabbableDictionary {
public:
    struct Entry {
        engine::Ref<engine::Collider> collider;
        engine::Ref<Grabbable> grabbable;
        uint32_t key = 0;  // the collider's id, stable after it is destroyed
    };

    const std::vector<Entry>& entries() const { return list; }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }
    int Count() const { return static_cast<int>(list.size()); }
    bool empty() const { return list.empty(); }
    void Clear() { list.clear(); }

    bool ContainsKey(const engine::Collider* collider) const {
        return collider && std::any_of(list.begin(), list.end(),
                                       [&](const Entry& e) { return e.key == collider->colliderId(); });
    }
    Grabbable* Find(const engine::Collider* collider) const {
        for (const Entry& e : list)
            if (collider && e.key == collider->colliderId()) return e.grabbable.get();
        return nullptr;
    }
    // Adds the pair unless the collider is already a key; keeps the order.
    bool Add(engine::Collider* collider, Grabbable* grabbable) {
        if (!collider || ContainsKey(collider)) return false;
        list.push_back(Entry{collider, grabbable, collider->colliderId()});
        return true;
    }
    // Appends an entry known to be absent (a copy from another dictionary).
    void AddUnchecked(const Entry& entry) { list.push_back(entry); }
    bool Remove(const engine::Collider* collider) {
        if (!collider) return false;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Entry& e) { return e.key == collider->colliderId(); });
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
    // Removes the first entry whose value is that grabbable.
    bool RemoveFirstWithValue(const Grabbable* grabbable) {
        auto it =
            std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.grabbable == grabbable; });
        if (!grabbable || it == list.end()) return false;
        list.erase(it);
        return true;
    }

private:
    std::vector<Entry> list;
};

}  // namespace Torvik
