#pragma once
#include <string>

#include "Platform/Core/Component.h"

// The localisation service's own language choice, for the language panels' buttons: bind a
// button's click to "ChooseLanguage" (this button's `languageCode`) or to "SetLanguage" with a code.
class LanguageButton : public Component {
public:
    std::string languageCode;

    void ChooseLanguage();
    void SetLanguage(const std::string& code);

    const OperationTable* GetOperations() const override;
};
