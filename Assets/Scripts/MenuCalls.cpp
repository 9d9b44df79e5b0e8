/*
 * Finds the menu controller by an operation it offers instead of by its class, so callers need not
 * know that class.
 */
#include "Assets/Scripts/MenuCalls.h"

Component* FindMainMenuManager(const World& world) {
    for (const auto& object : world.Objects()) {
        // Inactive objects and those about to be destroyed are passed over, so the first live,
        // enabled match wins.
        if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
        for (const auto& component : object->Components()) {
            const OperationTable* operations = component->GetOperations();
            if (component->enabled() && operations && operations->Has("UpdateCoinsAndGemsText")) {
                return component.get();
            }
        }
    }
    return nullptr;
}

void CallMainMenuManager(const Ref<Component>& controller, std::string_view operation,
                         const OperationArgument& argument) {
    if (Component* menu = controller.Get()) menu->Call(operation, argument);
}
