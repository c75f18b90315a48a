#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "engine/physics/PairIndex.h"

namespace {

// The flat map behaves like a standard map under a long mix of inserts, overwrites and erases
// (erase shifts probe runs back, which is where such maps break).
TEST(PhysicsPairIndexTest, MatchesAStandardMapUnderChurn) {
    engine::physics_detail::PairIndex index;
    std::unordered_map<uint64_t, int> reference;
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        uint64_t key = 1 + rng() % 3000;
        if (rng() % 3 == 0) {
            index.Erase(key);
            reference.erase(key);
        } else {
            index.Set(key, i);
            reference[key] = i;
        }
        if (i % 1000 == 0)
            for (uint64_t k = 1; k <= 3000; ++k) {
                auto it = reference.find(k);
                ASSERT_EQ(index.Find(k), it == reference.end() ? -1 : it->second)
                    << "step " << i << " key " << k;
            }
    }
    EXPECT_EQ(index.size(), reference.size());
}

}  // namespace
