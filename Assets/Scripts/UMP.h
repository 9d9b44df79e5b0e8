#pragma once
#include <memory>
#include <optional>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"
#include "Platform/Services/ConsentService.h"

// Brings the advertising-consent information up to date when its scene starts, and shows the
// consent form when the consent service says consent is required. Errors go to the error log and
// end the flow until the scene starts again.
class AudioSource;

class UMP : public Component {
public:
    // The last loaded form; absent until one has loaded.
    std::shared_ptr<ConsentForm> _consentForm;
    // Heard when the player answers the form, as every other press is.
    AudioClipPtr answerSFX;

    void Start() override;
    void OnConsentInfoUpdated(const std::optional<ConsentError>& error);
    void LoadForm();
    void OnLoadConsentForm(std::shared_ptr<ConsentForm> form, const std::optional<ConsentError>& error);
    void ShowForm();
    void OnShowForm(const std::optional<ConsentError>& error);

    const OperationTable* GetOperations() const override;
};
