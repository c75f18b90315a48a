#pragma once
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// What a copied tree maps to: the copy of every original object and component.
//
// While a tree is being copied its map is the active one. Scene data that cannot be re-pointed
// member by member asks for it: callback lists register to have their target-bound listeners
// re-pointed once the whole copy exists, and routine handles copy as empty.
class CopyMap {
public:
    CopyMap() = default;
    CopyMap(const CopyMap&) = delete;
    CopyMap& operator=(const CopyMap&) = delete;
    ~CopyMap();

    void Add(const Object& original, Object& copy) { map[&original] = &copy; }
    Object* Find(const Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? nullptr : it->second;
    }
    // Points a reference into the copied tree at the copy's counterpart; references that lead
    // outside the tree stay as they are.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* target = ref.get())
            if (auto* copy = dynamic_cast<T*>(Find(target))) ref = Ref<T>(copy);
    }
    template <class T>
    void Remap(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs)
            Remap(r);
    }

    // The map of the tree being copied right now, or null outside a copy.
    static CopyMap* Active();

    // Something inside the copy that waits for the whole tree: repoint runs once it exists.
    using Repointer = void (*)(void* item, const CopyMap& map);
    void Track(void* item, Repointer repoint);
    // Drops an item that goes away before its copy is complete (from every copy under way).
    static void Forget(const void* item);

    // Makes this the active map (the world does, around copying a tree).
    void Activate();
    // Ends the copy: no longer the active map; what was tracked is re-pointed.
    void Complete();

private:
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<void*, Repointer>> tracked;
    CopyMap* previous = nullptr;
    bool active = false;
};

}  // namespace engine
