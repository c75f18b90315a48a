#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class World;

// A scene object: a name, a tag, a layer, an active flag and a transform in the hierarchy, with
// the components attached to it. Created and owned by its world.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string value) { objectTag = std::move(value); }
    bool CompareTag(std::string_view value) const { return objectTag == value; }
    int layer() const { return objectLayer; }
    void SetLayer(int value);
    bool isStatic = false;
    // A hidden object (and everything under it) is left out of every scene search: templates
    // kept for copying live under a hidden root.
    bool hidden = false;

    Transform& transform() { return *objectTransform; }
    const Transform& transform() const { return *objectTransform; }
    World& world() const { return *ownerWorld; }
    // The scene the object belongs to (a number the scene manager gives; -1 for objects kept
    // across scene loads).
    int scene() const { return sceneHandle; }

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // Adds a component of type T. On an active object outside a scene build the component wakes
    // (and is switched on) inside this call; otherwise it wakes when the build ends or the object
    // becomes active.
    template <class T>
    T& AddComponent();

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& AllComponents() const { return components; }
    // Whether a component that may handle an animator's IK pass was ever attached here.
    bool mayHandleAnimatorIK() const { return animatorIKHandlers; }
    // True once the object, or one above it, is marked for destruction at the end of the frame.
    // Moving it out from under a marked object before then clears it (unless it was marked itself).
    bool destroyRequested() const { return isDestroyRequested; }

    // Scene searches of the current world (active objects only), in hierarchy order.
    // Find takes a name or a path of names ("LeftController/Grabber").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);

    Component& Attach(std::unique_ptr<Component> component);

    World* ownerWorld;
    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    int sceneHandle = 0;
    bool isActiveSelf = true;
    bool isDestroyRequested = false;  // marked itself or below a marked object
    bool destroyMarked = false;       // marked itself (Destroy, or its destruction runs)
    uint8_t teardownStage = 0;        // how far its destruction has run (World::TeardownStage)
    bool animatorIKHandlers = false;
    size_t slot = 0;  // index in the world's list of objects
    Transform* objectTransform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    auto component = std::make_unique<T>();
    static_cast<Component&>(*component).factory = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    static_cast<Component&>(*component).overriddenSteps = detail::StepsOf<T>();
    if constexpr (std::is_copy_assignable_v<T>) {
        static_cast<Component&>(*component).copier = [](Component& to, const Component& from) {
            static_cast<T&>(to) = static_cast<const T&>(from);
        };
    }
    return static_cast<T&>(Attach(std::move(component)));
}

namespace detail {
template <class T, class Fn>
void VisitHierarchy(const GameObject& root, bool includeInactive, Fn&& fn) {
    if (!includeInactive && !root.activeInHierarchy()) return;
    fn(root);
    const Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i) VisitHierarchy<T>(t.GetChild(i)->gameObject(), includeInactive, fn);
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    detail::VisitHierarchy<T>(*this, includeInactive, [&](const GameObject& go) {
        if (!found) found = go.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    detail::VisitHierarchy<T>(*this, includeInactive, [&](const GameObject& go) {
        for (T* c : go.GetComponents<T>()) out.push_back(c);
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        for (T* c : go.GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
