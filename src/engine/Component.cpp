/*
 * Forwards a component's calls to the object that owns it and, through that object, to the world
 * and its routine scheduler. The owner is set when the component is attached, so the forwarding
 * calls need an attached component. Routines and delayed calls are filed under the component
 * itself, which lets them be stopped per component.
 */
#include "engine/Component.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }
const std::string& Component::name() const { return owner->name(); }
const std::string& Component::tag() const { return owner->tag(); }
bool Component::CompareTag(std::string_view value) const { return owner->CompareTag(value); }

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    // The new flag is kept even when this returns early: a component that is unattached, not yet
    // awake, marked for destruction or on an inactive object only remembers the switch.
    if (!owner || !hasAwoken || destroyRequested || !owner->activeInHierarchy()) return;
    if (value)
        owner->world().EnableComponent(*this);
    else
        owner->world().DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return isEnabled && owner && owner->activeInHierarchy(); }

Coroutine Component::StartCoroutine(Routine routine) {
    if (!owner->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + owner->name() +
                          "' is inactive!");
        return Coroutine();
    }
    return owner->world().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& routine) {
    // An empty handle, or one whose routine belongs to another component, is ignored.
    if (routine.get() && routine.get()->owner == this) owner->world().routines().Stop(routine.get());
}

void Component::StopAllCoroutines() { owner->world().routines().StopAll(*this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // The -1 fills the place where InvokeRepeating passes its rate, as this form has none.
    owner->world().routines().Invoke(*this, name, delay, -1.0f, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
    owner->world().routines().Invoke(*this, name, delay, rate, std::move(call));
}

void Component::CancelInvoke() { owner->world().routines().CancelInvoke(*this, nullptr); }
void Component::CancelInvoke(const std::string& name) { owner->world().routines().CancelInvoke(*this, &name); }
bool Component::IsInvoking(const std::string& name) const { return owner->world().routines().IsInvoking(*this, name); }

}  // namespace engine
