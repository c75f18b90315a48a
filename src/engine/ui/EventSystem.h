#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class BaseEventData;
class BaseInputModule;
class GameObject;
class PointerEventData;

// Runs a world's UI input: each frame step its input module processes (also while the time scale
// is 0), it gathers what the pointer rays hit from every ray caster, and it keeps the selected
// object. Scenes create it after the input bridge, so a press is processed in the frame it is read.
class EventSystem : public Component {
public:
    // The first enabled event system of the current world, or null.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected.get(); }
    // True while select and deselect events of a change are being sent.
    bool alreadySelecting() const { return selecting; }
    // Deselects the old object and selects the new one (null for none); nothing when unchanged. A
    // change asked for from inside those events is refused with a warning.
    void SetSelectedGameObject(GameObject* object, BaseEventData* eventData = nullptr);

    // Every ray caster's hits, in one order: higher sorting order first; within one canvas higher
    // depth; then nearer; then the order the casters were switched on, and each caster's own order.
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results);

    // The first active, enabled input module on this object, or null.
    BaseInputModule* currentInputModule() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCopied(CopyMap& map) override;

private:
    Ref<GameObject> selected;
    bool selecting = false;
    std::vector<RaycastResult> gathered;
};

}  // namespace engine
