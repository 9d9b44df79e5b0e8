/*
 * Gives components their enabled state, calls to operations by name, and shortcuts to the world's
 * services. All of it goes through owner, which is null until the component is added to a game
 * object, so a component's constructor must not use these methods.
 */
#include "Platform/Core/Component.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"

Transform& Component::transform() const { return owner->transform; }
World& Component::world() const { return owner->world(); }
Time& Component::time() const { return world().time; }
Random& Component::random() const { return world().random; }
Log& Component::log() const { return world().log; }

// The flag changes before the hook runs, so the hook sees the new state. Before Awake, or on an
// inactive object, just the flag changes and no hook runs here.
void Component::SetEnabled(bool enable) {
    if (isEnabled == enable) return;
    isEnabled = enable;
    // Raised ahead of the early return below, so it is set even when OnEnable does not run now.
    if (enable) owner->world().startsMayBeDue = true;
    if (!awoken || !owner->activeInHierarchy()) return;
    if (enable)
        OnEnable();
    else
        OnDisable();
}

bool Component::isActiveAndEnabled() const { return isEnabled && owner->activeInHierarchy(); }

// A class without a table and a table that does not accept the operation end the same way: an
// error in the log and false.
bool Component::Call(std::string_view operation, const OperationArgument& argument) {
    const OperationTable* table = GetOperations();
    if (table && table->Call(*this, operation, argument)) return true;
    log().Error("No operation \"" + std::string(operation) + "\" on " + owner->name);
    return false;
}

// Passing *this ties the delayed call to this component, which the cancelling calls below name in
// turn.
void Component::Invoke(std::string operation, float seconds) { world().Invoke(*this, std::move(operation), seconds); }
void Component::CancelInvoke() { world().CancelInvoke(*this); }
void Component::CancelInvoke(std::string_view operation) { world().CancelInvoke(*this, operation); }
bool Component::IsInvoking(std::string_view operation) const { return world().IsInvoking(*this, operation); }
void Component::StartCoroutine(Routine routine) { world().StartRoutine(*this, std::move(routine)); }
void Component::StopAllCoroutines() { world().StopRoutines(*this); }

GameObject& Component::Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    return world().Instantiate(templateName, position, rotation, parent);
}

void Component::Destroy(GameObject& target, float delaySeconds) { world().Destroy(target, delaySeconds); }
void Component::Destroy(Component& target) { world().Destroy(target); }
