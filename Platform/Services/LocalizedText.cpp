/*
 * Ties a caption to the language service: enabling registers it and fills in its text, disabling
 * takes it off the list, and each refresh translates the term anew and appends the suffix.
 */
#include "Platform/Services/LocalizedText.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Platform/Services/Localization.h"
#include "Platform/UI/Text.h"

void LocalizedText::OnEnable() {
    world().Server<Localization>().Register(*this);
    Refresh();
}

void LocalizedText::OnDisable() {
    // Looks the service up without requiring it, so disabling a caption still works when there is
    // none.
    if (Localization* localization = world().FindServer<Localization>()) localization->Unregister(*this);
}

void LocalizedText::Refresh() {
    if (Text* label = GetComponent<Text>()) label->text = world().Server<Localization>().Translate(term) + suffix;
}

void SetCaptionTerm(GameObject& owner, std::string_view term) {
    if (LocalizedText* caption = owner.GetComponentInChildren<LocalizedText>(true)) {
        caption->term = std::string(term);
        caption->Refresh();
    }
}
