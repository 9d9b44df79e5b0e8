/*
 * Switches the listed objects off on enable and records them in hidden, the list that OnDisable
 * shows again and then empties.
 */
#include "Assets/Scripts/HideWhileActive.h"

#include "Assets/Scripts/MenuCalls.h"

void HideWhileActive::OnEnable() {
    hidden.clear();
    for (const Ref<GameObject>& object : objects) {
        GameObject* target = object.Get();
        if (!target || !target->activeSelf()) continue;
        target->SetActive(false);
        hidden.push_back(object);
    }
}

void HideWhileActive::OnDisable() {
    for (const Ref<GameObject>& object : hidden) SetShown(object, true);
    hidden.clear();
}
