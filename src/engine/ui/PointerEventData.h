#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class EventSystem;
class GameObject;

// What every UI event carries: the event system it came from.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr);
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem() const { return system.get(); }

private:
    Ref<EventSystem> system;
};

enum class PointerButton { Left, Right, Middle };

// The state of one pointer as its input module keeps it from frame to frame: where it points,
// what it hits, and what it entered, pressed and drags.
class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    // On the event camera's image, in pixels.
    Vector2 position{0.0f};
    Vector2 scrollDelta{0.0f};
    PointerButton button = PointerButton::Left;

    RaycastResult pointerCurrentRaycast;
    // The hit when the current press went down.
    RaycastResult pointerPressRaycast;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    // Every object the pointer is inside, in the order entered.
    std::vector<Ref<GameObject>> hovered;

    // The camera of the ray caster that produced the press hit, or null.
    Camera* pressEventCamera() const;
    bool IsHovering(const GameObject& object) const;
};

}  // namespace engine
