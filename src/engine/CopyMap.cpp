/*
 * Chains the copies under way through their previous pointers and holds the items waiting for each
 * one. Copies must nest: the map activated last has to complete first, because ending one restores
 * its predecessor.
 */
#include "engine/CopyMap.h"

#include <algorithm>

namespace engine {
namespace {
CopyMap* activeMap = nullptr;
}

CopyMap::~CopyMap() {
    if (active) activeMap = previous;
}

CopyMap* CopyMap::Active() {
    return activeMap;
}

void CopyMap::Track(void* item, Repointer repoint) {
    for (auto& entry : tracked)
        if (entry.first == item) return;
    tracked.emplace_back(item, repoint);
}

void CopyMap::Forget(const void* item) {
    for (CopyMap* m = activeMap; m; m = m->previous)
        std::erase_if(m->tracked, [&](const auto& entry) { return entry.first == item; });
}

void CopyMap::Activate() {
    if (active) return;
    previous = activeMap;
    activeMap = this;
    active = true;
}

void CopyMap::Complete() {
    if (active) {
        activeMap = previous;
        active = false;
    }
    // The list is moved out first, so a Track call made by a repoint cannot invalidate the loop.
    auto items = std::move(tracked);
    tracked.clear();
    for (auto& [item, repoint] : items)
        repoint(item, *this);
}

}  // namespace engine
