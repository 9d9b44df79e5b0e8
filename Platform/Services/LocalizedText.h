#pragma once
#include <string>
#include <string_view>

#include "Platform/Core/Component.h"

// Keeps the Text on its object showing a term in the current language, also after the player
// picks another one. Set `term` before the object is enabled.
class LocalizedText : public Component {
public:
    std::string term;
    std::string suffix;  // appended as it is, e.g. " 1"

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
};

// Shows another term in the first localized caption under `owner` (a button's label). The caption
// keeps the term, so it follows a change of language; nothing happens without a caption.
void SetCaptionTerm(GameObject& owner, std::string_view term);
