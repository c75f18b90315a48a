/*
 * Keeps the round count and the round graphics in step. ShowRound ignores an index without a
 * child, so a magazine may have fewer graphics than rounds, or none.
 */
#include "weapons/Magazine.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Torvik {

void Magazine::Awake() {
    UpdateAllBulletGraphics();
}

void Magazine::OnCopied(engine::CopyMap& map) {
    map.Remap(BulletGraphicsParent);
}

void Magazine::ShowRound(int index, bool shown) {
    engine::Transform* parent = BulletGraphicsParent.get();
    if (parent && index >= 0 && index < parent->childCount())
        parent->GetChild(index)->gameObject().SetActive(shown);
}

void Magazine::UpdateAllBulletGraphics() {
    for (int i = 0; i < MaxBulletCount; ++i)
        ShowRound(i, i < CurrentBulletCount);
}

void Magazine::AddBullet() {
    int index = CurrentBulletCount;
    CurrentBulletCount += 1;
    ShowRound(index, true);
    CurrentBulletCount = std::min(CurrentBulletCount, MaxBulletCount);
}

void Magazine::RemoveBullet() {
    if (CurrentBulletCount == 0) return;
    // Lowered first: going from 10 to 9 makes 9 the index of the graphic to hide.
    CurrentBulletCount -= 1;
    ShowRound(CurrentBulletCount, false);
}

}  // namespace Torvik
