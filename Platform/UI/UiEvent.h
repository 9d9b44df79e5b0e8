#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Operations.h"
#include "Platform/Core/Ref.h"

class Component;
class GameObject;
class Log;

// What a button press, slider move or text edit calls: named operations on components (with a
// fixed argument, or the widget's own value when none is bound), activation of scene objects, and
// listeners added in code.
class UiEvent {
public:
    // Without an argument the operation receives the event's value (the slider's float, the field's text).
    void AddListener(Component& target, std::string operation, OperationArgument argument = {});
    void AddSetActive(GameObject& target, bool active);
    void AddListener(std::function<void()> callback);
    void RemoveAllListeners() { bindings.clear(); }

    // Calls every binding in the order added. A target that has gone is skipped with an error line.
    void Invoke(Log& log, const OperationArgument& value = {}) const;

    // A binding to a named operation, as the event would call it: its target (nullptr once gone)
    // and the name. Lets a check find a name that no longer resolves before anyone presses.
    struct NamedCall {
        const Component* target;
        std::string_view operation;
    };
    std::vector<NamedCall> NamedCalls() const;

private:
    struct Binding {
        enum class Kind { Operation, Activate, Callback } kind;
        Ref<Component> target;
        Ref<GameObject> objectTarget;
        std::string operation;
        OperationArgument argument;
        bool activate = false;
        std::function<void()> callback;
    };
    std::vector<Binding> bindings;
};
