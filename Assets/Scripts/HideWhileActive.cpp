#include "Assets/Scripts/HideWhileActive.h"

#include "Assets/Scripts/MenuCalls.h"

void HideWhileActive::OnEnable() { ShowObjects(false); }

void HideWhileActive::OnDisable() { ShowObjects(true); }

void HideWhileActive::ShowObjects(bool shown) {
    for (const Ref<GameObject>& object : objects) SetShown(object, shown);
}
