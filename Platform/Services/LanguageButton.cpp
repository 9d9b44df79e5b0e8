/*
 * Passes a button's language code to the Localization server; the operation table, built once and
 * shared by all instances, lets both methods be bound by name.
 */
#include "Platform/Services/LanguageButton.h"

#include "Platform/Core/World.h"
#include "Platform/Services/Localization.h"

void LanguageButton::ChooseLanguage() { SetLanguage(languageCode); }

void LanguageButton::SetLanguage(const std::string& code) { world().Server<Localization>().SetLanguage(code); }

const OperationTable* LanguageButton::GetOperations() const {
    static const Operations<LanguageButton> operations{
        {"ChooseLanguage", &LanguageButton::ChooseLanguage},
        {"SetLanguage", &LanguageButton::SetLanguage},
    };
    return &operations;
}
