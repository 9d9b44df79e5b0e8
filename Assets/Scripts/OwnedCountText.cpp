/*
 * Polls the saved count each frame and touches the label only when its text differs.
 */
#include "Assets/Scripts/OwnedCountText.h"

#include <string>

#include "Platform/UI/Text.h"
#include "SavedState/SavedState.h"

void OwnedCountText::Update() {
    Text* text = label.Get();
    if (!text || !key) return;
    std::string value = "= " + std::to_string(world().Server<SavedState>().Get(*key));
    if (text->text != value) text->text = std::move(value);
}
