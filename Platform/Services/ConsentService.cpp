/*
 * Takes the player through consent for personalised ads: an update settles the status, a load
 * hands out a form, showing the form builds a dialog, and the dialog's answer goes into the store.
 * The steps share the status, the availability flag and one waiting dismissal callback, so they
 * have to run in that order; a load before a successful update fails. Results, good or bad, are
 * queued and reach the caller in the Input frame phase, while the trace is written at once.
 */
#include "Platform/Services/ConsentService.h"

#include <nlohmann/json.hpp>

#include "Platform/Services/Localization.h"
#include "Platform/Services/ServiceStore.h"
#include "Platform/Services/ServiceUi.h"
#include "Platform/Settings/Settings.h"
#include "Platform/Store/Store.h"
#include "Platform/UI/Button.h"

namespace {
// The simulated service's error codes.
constexpr int kInternalError = 1;
constexpr int kNetworkError = 2;
constexpr int kInvalidOperation = 3;
}  // namespace

ConsentService::ConsentService(World& world) : world(world) {
    // Consent counts as required and a form as available unless the settings hold the exact
    // opposite word. An answer kept from an earlier run makes the status Obtained right away, but
    // the form stays unavailable until an update has succeeded.
    const Settings& settings = world.Server<Settings>();
    behaviour.required = settings.consent != "notrequired";
    behaviour.formAvailable = settings.consentForm != "unavailable";
    behaviour.failingStep = settings.consentError;
    if (ServiceStore(world).GetInt(kStatusKey, 0) == 1) status = ConsentStatus::Obtained;
}

const char* ConsentService::StatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "unknown";
        case ConsentStatus::NotRequired: return "notrequired";
        case ConsentStatus::Required: return "required";
        case ConsentStatus::Obtained: return "obtained";
    }
    return "unknown";
}

void ConsentService::Fail(ConsentCompletion callback, int code, std::string message, const char* step) {
    world.trace.Record("consent", {{"step", step}, {"error", message}});
    // The callback and message move into the queued closure, so they outlive this call. An empty
    // callback is accepted: the failure is still traced and nobody is told.
    completions.Post([callback = std::move(callback), code, message = std::move(message)] {
        if (callback) callback(ConsentError{code, message});
    });
}

void ConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCompletion onDone) {
    // A failed update returns before any state changes, so the status and form availability of an
    // earlier successful update remain in force.
    if (behaviour.failingStep == "update") {
        Fail(std::move(onDone), kNetworkError,
             "Consent information could not be updated: no answer from the consent server", "update");
        return;
    }
    updated = true;
    // Availability is copied here, so a later SetBehaviour changes it only at the next update,
    // whereas the failing step is read afresh at each stage.
    formAvailable = behaviour.formAvailable;
    // A stored answer comes first; region and age tag decide only when there is none. With
    // required true and the age tag set, for example, the status becomes NotRequired.
    if (ServiceStore(world).GetInt(kStatusKey, 0) == 1) {
        status = ConsentStatus::Obtained;
    } else {
        // Consent for personalised ads is not asked of a player tagged as under the age of consent.
        const bool ask = behaviour.required && !parameters.tagForUnderAgeOfConsent;
        status = ask ? ConsentStatus::Required : ConsentStatus::NotRequired;
    }
    world.trace.Record("consent",
                       {{"step", "update"}, {"status", StatusName(status)}, {"formAvailable", formAvailable}});
    completions.Post([onDone = std::move(onDone)] {
        if (onDone) onDone(std::nullopt);
    });
}

bool ConsentService::IsConsentFormAvailable() const { return updated && formAvailable; }

void ConsentService::LoadForm(
    std::function<void(std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error)> onLoaded) {
    // This closure holds references to the call's own variables, which works because it runs only
    // before LoadForm returns. The closure it posts runs later and therefore copies the callback
    // and takes over the message.
    const auto fail = [&](int code, std::string message) {
        world.trace.Record("consent", {{"step", "load"}, {"error", message}});
        completions.Post([onLoaded, code, message = std::move(message)] {
            if (onLoaded) onLoaded(nullptr, ConsentError{code, message});
        });
    };
    if (!updated)
        return fail(kInvalidOperation, "The consent form was asked for before the consent information was updated");
    if (!formAvailable) return fail(kInternalError, "No consent form is available");
    if (behaviour.failingStep == "load") return fail(kNetworkError, "The consent form could not be loaded");
    // The queued closure shares ownership of the form, keeping it alive until delivery; after that
    // it lives as long as the receiver keeps the pointer. The form refers back to this service,
    // which must outlive it.
    auto form = std::make_shared<ConsentForm>(*this);
    world.trace.Record("consent", {{"step", "load"}, {"status", StatusName(status)}});
    completions.Post([onLoaded = std::move(onLoaded), form] {
        if (onLoaded) onLoaded(form, std::nullopt);
    });
}

void ConsentForm::Show(ConsentCompletion onDismissed) {
    if (shown) {
        service.Fail(std::move(onDismissed), kInvalidOperation,
                     "This consent form has been shown already; load a new one", "show");
        return;
    }
    // Marked before the service is asked, so a form is used up even when showing it fails. With
    // the failing step "show", the first call reports an internal error and a second call on the
    // same form reports an invalid operation.
    shown = true;
    service.Show(*this, std::move(onDismissed));
}

void ConsentService::Show(ConsentForm&, ConsentCompletion onDismissed) {
    if (IsFormShowing())
        return Fail(std::move(onDismissed), kInvalidOperation, "A consent form is showing already", "show");
    if (behaviour.failingStep == "show") {
        return Fail(std::move(onDismissed), kInternalError, "The consent form could not be shown", "show");
    }
    // Stored only after both refusals. A second form shown while a dialog is up gets its own error
    // and cannot replace the callback that waits for the first dialog's answer.
    dismissed = std::move(onDismissed);
    BuildDialog();
    world.trace.Record("consent", {{"step", "show"}});
}

void ConsentService::BuildDialog() {
    using namespace ServiceUi;
    Localization& texts = world.Server<Localization>();
    GameObject& root = Overlay(world, "ConsentDialog", kSortingOrder, true);
    GameObject& panel = Panel(root, "ConsentPanel", {0.0f, 0.0f}, {940.0f, 980.0f});
    Label(panel, "ConsentTitle", texts.Translate("Services.Consent.Title", "Your privacy"), {0.0f, 380.0f},
          {840.0f, 110.0f}, 60);
    Label(panel, "ConsentBody",
          texts.Translate("Services.Consent.Body",
                          "This game is free because it shows ads. With your consent, our partners may use data "
                          "from this device to choose ads that suit you. You can play either way, and your answer "
                          "is kept on this device."),
          {0.0f, 90.0f}, {840.0f, 420.0f}, 38);
    Button& agree = ButtonWithCaption(panel, "ConsentAgreeButton", texts.Translate("Services.Consent.Agree", "Consent"),
                                      {0.0f, -230.0f}, {700.0f, 150.0f}, kAccept);
    agree.onClick.AddListener([this] { Answer(true); });
    Button& disagree = ButtonWithCaption(panel, "ConsentDisagreeButton",
                                         texts.Translate("Services.Consent.Disagree", "Do not consent"),
                                         {0.0f, -395.0f}, {700.0f, 150.0f}, kNeutral);
    disagree.onClick.AddListener([this] { Answer(false); });
    // Answer and IsFormShowing work through this reference, so it has to name the new root before
    // a button can be pressed.
    dialog = Ref<GameObject>(root);
}

bool ConsentService::IsFormShowing() const { return ServiceUi::IsUp(dialog); }

void ConsentService::Answer(bool agree) {
    // Without a dialog up the call does nothing: no answer is stored and no completion is posted.
    if (!IsFormShowing()) return;
    ServiceUi::Close(dialog);
    // Obtained means that the player has answered, whichever way. Agreement is kept apart under
    // kPersonalizedKey, so a refusal stores status 1 and personalized 0.
    status = ConsentStatus::Obtained;
    Store& store = ServiceStore(world);
    store.SetInt(kStatusKey, 1);
    store.SetInt(kPersonalizedKey, agree ? 1 : 0);
    world.log.Info(agree ? "Consent: the player agreed to personalised ads"
                         : "Consent: the player declined personalised ads");
    world.trace.Record("consent", {{"step", "answer"}, {"personalized", agree}});
    completions.Post([onDismissed = std::move(dismissed)] {
        if (onDismissed) onDismissed(std::nullopt);
    });
    // A moved-from std::function has an unspecified value, so it is emptied explicitly to leave no
    // stale callback behind.
    dismissed = {};
}

bool ConsentService::PersonalizedAds() const {
    return status == ConsentStatus::Obtained && ServiceStore(world).GetInt(kPersonalizedKey, 0) == 1;
}

void ConsentService::OnFramePhase(FramePhase phase) {
    // Other phases deliver nothing. A request made from inside a completion is answered at the
    // next Input phase, because Run takes its batch before calling anything.
    if (phase == FramePhase::Input) completions.Run();
}
