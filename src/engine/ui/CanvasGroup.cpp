#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/UIRegistry.h"

namespace engine {
namespace {
// The graphics below now sit under another set of groups.
void GroupsChanged(const Component& c) {
    c.gameObject().world().Service<UIRegistry>().HierarchyChanged();
}
}  // namespace

void CanvasGroup::OnEnable() {
    GroupsChanged(*this);
}

void CanvasGroup::OnDisable() {
    GroupsChanged(*this);
}

void CanvasGroup::OnDestroy() {
    GroupsChanged(*this);
}

}  // namespace engine
