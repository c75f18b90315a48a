/*
 * Classifies skeleton joints, clears editor handles under the object and records when the
 * application quits.
 */
#include "hands/SkeletonVisualizer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hands/EditorHandle.h"

namespace Torvik {

bool SkeletonVisualizer::IsTipOfBone(const engine::Transform& fingerJoint) const {
    const engine::Transform* own = &transform();
    // In a chain root, palm, finger, a childless finger is a tip; a childless palm is not.
    return fingerJoint.childCount() == 0 && &fingerJoint != own && fingerJoint.parent() != own;
}

void SkeletonVisualizer::ResetEditorHandles() {
    EditorHandle::DestroyAllUnder(gameObject());
}

void SkeletonVisualizer::OnApplicationQuit() {
    isQuiting = true;
}

}  // namespace Torvik
