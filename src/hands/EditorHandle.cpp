/*
 * Finds the markers in a hierarchy and has the root object's own world destroy them one by one.
 */
#include "hands/EditorHandle.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Torvik {

void EditorHandle::DestroyAllUnder(engine::GameObject& root) {
    for (EditorHandle* handle : root.GetComponentsInChildren<EditorHandle>(true))
        root.world().DestroyImmediate(handle);
}

}  // namespace Torvik
