/*
 * Runs the consent flow as a chain of callbacks: update the information, load a form if one is
 * available, show it if consent is required, and load another after the answer. Each callback
 * reaches the component through a Ref, so a reply that comes after the component is gone is
 * dropped.
 */
#include "Assets/Scripts/UMP.h"

#include "Platform/Audio/AudioSource.h"

namespace {
void LogConsentError(Log& log, const ConsentError& error) {
    log.Error("Consent error " + std::to_string(error.code) + ": " + error.message);
}
}  // namespace

void UMP::Start() {
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    world().Server<ConsentService>().RequestConsentInfoUpdate(
        request, [self = Ref<UMP>(this)](std::optional<ConsentError> error) {
            if (UMP* ump = self.Get()) ump->OnConsentInfoUpdated(error);
        });
}

void UMP::OnConsentInfoUpdated(const std::optional<ConsentError>& error) {
    if (error) {
        LogConsentError(log(), *error);
        return;
    }
    if (world().Server<ConsentService>().IsConsentFormAvailable()) LoadForm();
}

void UMP::LoadForm() {
    world().Server<ConsentService>().LoadForm(
        [self = Ref<UMP>(this)](std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error) {
            if (UMP* ump = self.Get()) ump->OnLoadConsentForm(std::move(form), error);
        });
}

void UMP::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, const std::optional<ConsentError>& error) {
    if (error) {
        LogConsentError(log(), *error);
        return;
    }
    // Kept even when consent is not required, so that the ShowForm operation has a form to open
    // later.
    _consentForm = std::move(form);
    if (world().Server<ConsentService>().Status() == ConsentStatus::Required) ShowForm();
}

void UMP::ShowForm() {
    if (!_consentForm) return;
    _consentForm->Show([self = Ref<UMP>(this)](std::optional<ConsentError> error) {
        if (UMP* ump = self.Get()) ump->OnShowForm(error);
    });
}

void UMP::OnShowForm(const std::optional<ConsentError>& error) {
    if (error) {
        LogConsentError(log(), *error);
        return;
    }
    // A fresh form is held; the player has answered, so it stays hidden.
    PlayOneShot(GetComponent<AudioSource>(), answerSFX);
    // The new form passes through OnLoadConsentForm again, whose status check opens it only while
    // consent is still required.
    LoadForm();
}

const OperationTable* UMP::GetOperations() const {
    static const Operations<UMP> operations{{"LoadForm", &UMP::LoadForm}, {"ShowForm", &UMP::ShowForm}};
    return &operations;
}
