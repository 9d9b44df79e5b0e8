/*
 * Pointer clicks, clicks by name and back navigation all run onClick through here.
 */
#include "Platform/UI/Button.h"

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke(log());
    return true;
}
