/*
 * Stores bindings of three kinds in one list and runs them in order. Component and object targets
 * are held through Ref and looked up only when their turn comes, so one destroyed by an earlier
 * listener is logged and skipped while the rest still run.
 */
#include "Platform/UI/UiEvent.h"

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

void UiEvent::AddListener(Component& target, std::string operation, OperationArgument argument) {
    bindings.push_back(Binding{
        Binding::Kind::Operation, Ref<Component>(target), {}, std::move(operation), std::move(argument), false, {}});
}

void UiEvent::AddSetActive(GameObject& target, bool active) {
    bindings.push_back(Binding{Binding::Kind::Activate, {}, Ref<GameObject>(target), "SetActive", {}, active, {}});
}

void UiEvent::AddListener(std::function<void()> callback) {
    bindings.push_back(Binding{Binding::Kind::Callback, {}, {}, {}, {}, false, std::move(callback)});
}

// The returned names are views into this event's bindings, so they must not be kept past a change
// to the list or the end of the event.
std::vector<UiEvent::NamedCall> UiEvent::NamedCalls() const {
    std::vector<NamedCall> calls;
    for (const Binding& binding : bindings) {
        if (binding.kind == Binding::Kind::Operation) calls.push_back({binding.target.Get(), binding.operation});
    }
    return calls;
}

void UiEvent::Invoke(Log& log, const OperationArgument& value) const {
    // A copy: a listener may change the bindings (or destroy their owner) while they run.
    const std::vector<Binding> calling = bindings;
    // From here only the copy is used: a listener added during the run waits for the next Invoke,
    // and one removed during it still runs this time.
    for (const Binding& binding : calling) {
        if (binding.kind == Binding::Kind::Callback) {
            if (binding.callback) binding.callback();
        } else if (binding.kind == Binding::Kind::Activate) {
            if (GameObject* object = binding.objectTarget.Get())
                object->SetActive(binding.activate);
            else
                log.Error("UI binding SetActive: its object is gone");
        } else if (Component* target = binding.target.Get()) {
            // An empty argument means none was bound, so the event's value is passed; a bound
            // argument wins over it.
            const bool bound = !std::holds_alternative<std::monostate>(binding.argument);
            target->Call(binding.operation, bound ? binding.argument : value);
        } else {
            log.Error("UI binding " + binding.operation + ": its target is gone");
        }
    }
}
