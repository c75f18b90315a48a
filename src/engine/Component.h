#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class CopyMap;
class Collider;
struct Collision;
struct ControllerColliderHit;

// Something attached to a scene object. The world calls the lifecycle steps below; a component
// overrides the ones it needs. Designer-set values are public members; state is private.
// The per-frame steps a component class overrides; the world only visits a component in the
// steps it has.
enum StepKind : int { kFixedStep, kFrameStep, kLateStep, kBeforeRenderStep, kGUIStep, kStepKinds };
// A hook beyond the steps that most classes leave alone: its bit sits above the step bits.
constexpr unsigned kAnimatorIKHook = 1u << kStepKinds;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The switch of the component. Switching it on or off on an active object calls OnEnable /
    // OnDisable; a switched-off component receives no fixed, frame or late steps.
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lookups forwarded to the object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Routines owned by this component. They keep running while the component is switched off and
    // stop when its object is deactivated or destroyed. Starting one on an inactive object logs a
    // warning and runs nothing.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // A delayed call by name in scaled time; cancelled with the component's destruction.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Lifecycle steps.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnBeforeRender() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The IK pass of an animator on this object, after the animator's update.
    virtual void OnAnimatorIK(int /*layer*/) {}

    // Contacts and trigger overlaps, delivered after the physics step (also to switched-off components).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    virtual void OnJointBreak(float /*breakForce*/) {}

    // The copy hook. A copy first assigns every member of the original (designer values and all);
    // then each copied component gets OnCopied, where it points its references that lead into the
    // copied tree at the copy's own objects (CopyMap::Remap) and clears state that must not be shared.
    // Target-bound listeners of Event members are already re-pointed by then, and Coroutine members
    // are empty.
    virtual void OnCopied(CopyMap& /*map*/) {}

    bool started() const { return hasStarted; }
    bool awoken() const { return hasAwoken; }
    // False only when the class is known to keep the empty OnAnimatorIK (the IK pass skips it).
    bool overridesAnimatorIK() const { return (overriddenSteps & kAnimatorIKHook) != 0; }

protected:
    // Copying a component copies its switch; identity and lifecycle stay with each instance.
    Component(const Component& other) : Object(), isEnabled(other.isEnabled) {}
    Component& operator=(const Component& other) {
        isEnabled = other.isEnabled;
        return *this;
    }

private:
    friend class GameObject;
    friend class World;

    using Factory = std::unique_ptr<Component> (*)();
    using Copier = void (*)(Component& to, const Component& from);

    GameObject* owner = nullptr;
    Factory factory = nullptr;
    Copier copier = nullptr;
    bool isEnabled = true;
    bool hasAwoken = false;
    bool hasStarted = false;
    bool enableCalled = false;    // OnEnable ran without a matching OnDisable yet
    bool pendingBuildWake = false;
    bool destroyRequested = false;
    bool ownerDestroyRequested = false;  // its object goes at the end of this frame
    unsigned overriddenSteps = (kAnimatorIKHook << 1) - 1;  // bit per StepKind (and hook) the class overrides
    int stepSlots[kStepKinds] = {-1, -1, -1, -1, -1};  // index in the world's list of each step
};

// A scripted component (an alias kept for readability of the game's classes).
using Behaviour = Component;

namespace detail {
// Which steps T overrides: &T::Update names Component::Update unless T (or a base below
// Component) declares its own.
template <class T>
constexpr unsigned StepsOf() {
    unsigned mask = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= 1u << kFixedStep;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= 1u << kFrameStep;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= 1u << kLateStep;
    if (!std::is_same_v<decltype(&T::OnBeforeRender), void (Component::*)()>) mask |= 1u << kBeforeRenderStep;
    if (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) mask |= 1u << kGUIStep;
    if (!std::is_same_v<decltype(&T::OnAnimatorIK), void (Component::*)(int)>) mask |= kAnimatorIKHook;
    return mask;
}
}  // namespace detail

}  // namespace engine
