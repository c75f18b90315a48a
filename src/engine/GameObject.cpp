/*
 * Builds scene objects and passes changes of their layer, active flag and components on to physics
 * or the world. The constructor puts the transform in place as the first component; later ones go
 * through Attach, which sets the owner before the world registers them. Whether an object is
 * active in the hierarchy is not stored but worked out by walking up its parents.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : ownerWorld(&world), objectName(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->owner = this;
    objectTransform = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Debug::LogError("A layer must be between 0 and 31; \"" + objectName + "\" keeps layer " +
                        std::to_string(objectLayer));
        return;
    }
    if (value == objectLayer) return;
    objectLayer = value;
    // The physics world filters by layer.
    Transform::NotePhysicsChange();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = objectTransform; t; t = t->parent())
        if (!t->gameObject().isActiveSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (isActiveSelf == value) return;
    // The state is read before and after the change: under an inactive parent both are false, so
    // only the flag changes and the world is not called.
    bool wasActive = activeInHierarchy();
    isActiveSelf = value;
    bool nowActive = activeInHierarchy();
    if (!wasActive && nowActive)
        ownerWorld->WakeObjectTree(*this);
    else if (wasActive && !nowActive)
        ownerWorld->DeactivateObjectTree(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    // This reference stays valid after the move below, which transfers the pointer and not the
    // component.
    Component& c = *component;
    c.owner = this;
    if (c.overridesAnimatorIK()) animatorIKHandlers = true;
    components.push_back(std::move(component));
    ownerWorld->RegisterComponent(c);
    return c;
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return World::Current().Find(nameOrPath); }
GameObject* GameObject::FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return World::Current().FindGameObjectsWithTag(tag);
}

}  // namespace engine
