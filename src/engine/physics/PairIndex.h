#pragma once
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

// A flat open-addressing map from a non-zero 64-bit pair key to an index (linear probing,
// backward-shift erase), so the per-step contact walk does no allocation once warmed up.
class PairIndex {
public:
    int Find(uint64_t key) const {
        if (slots.empty()) return -1;
        for (size_t i = Hash(key) & Mask();; i = (i + 1) & Mask()) {
            if (slots[i].key == key) return slots[i].value;
            if (slots[i].key == 0) return -1;
        }
    }
    // Inserts or overwrites.
    void Set(uint64_t key, int value) {
        if ((count + 1) * 2 > slots.size()) Grow();
        for (size_t i = Hash(key) & Mask();; i = (i + 1) & Mask()) {
            if (slots[i].key == key) {
                slots[i].value = value;
                return;
            }
            if (slots[i].key == 0) {
                slots[i] = {key, value};
                ++count;
                return;
            }
        }
    }
    void Erase(uint64_t key) {
        if (slots.empty()) return;
        size_t i = Hash(key) & Mask();
        while (slots[i].key != key) {
            if (slots[i].key == 0) return;
            i = (i + 1) & Mask();
        }
        // Shift later members of the probe run back so lookups never stop early.
        size_t hole = i;
        for (size_t j = (i + 1) & Mask(); slots[j].key != 0; j = (j + 1) & Mask()) {
            size_t home = Hash(slots[j].key) & Mask();
            bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
            if (movable) {
                slots[hole] = slots[j];
                hole = j;
            }
        }
        slots[hole] = {0, 0};
        --count;
    }
    void Clear() {
        slots.assign(slots.size(), Slot{0, 0});
        count = 0;
    }
    size_t size() const { return count; }

private:
    struct Slot {
        uint64_t key;
        int value;
    };
    size_t Mask() const { return slots.size() - 1; }
    static size_t Hash(uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<size_t>(k);
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots);
        slots.assign(old.empty() ? 64 : old.size() * 2, Slot{0, 0});
        count = 0;
        for (const Slot& s : old)
            if (s.key != 0) Set(s.key, s.value);
    }

    std::vector<Slot> slots;
    size_t count = 0;
};

}  // namespace engine::physics_detail
