#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/World.h"
#include "Platform/Services/FrameCallbacks.h"

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

struct ConsentError {
    int code = 0;
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

using ConsentCompletion = std::function<void(std::optional<ConsentError> error)>;

class ConsentService;

// A loaded consent form. It can be shown once; load a fresh one for the next time.
class ConsentForm {
public:
    explicit ConsentForm(ConsentService& service) : service(service) {}
    // Shows the consent dialog; completes when the player has answered, or with an error when it
    // cannot be shown.
    void Show(ConsentCompletion onDismissed);
    bool WasShown() const { return shown; }

private:
    ConsentService& service;
    bool shown = false;
};

// The advertising-consent service, simulated on this machine. Whether consent is required where
// the player lives, whether a form is available and which step fails come from the settings
// ("consent", "consentForm", "consentError"). The player's answer is kept in the store, so a
// player who has answered is asked no more. Every completion reaches its callback on the frame
// loop at a later frame phase.
class ConsentService : public WorldServer {
public:
    static constexpr std::string_view kStatusKey = "ConsentService.Status";  // 1 once answered
    static constexpr std::string_view kPersonalizedKey = "ConsentService.Personalized";  // 1: agreed
    static constexpr int kSortingOrder = 1100;

    // How this simulated region and network behave.
    struct Behaviour {
        bool required = true;
        bool formAvailable = true;
        std::string failingStep = "none";  // "none", "update", "load" or "show"
    };

    explicit ConsentService(World& world);

    const Behaviour& GetBehaviour() const { return behaviour; }
    void SetBehaviour(Behaviour newBehaviour) { behaviour = std::move(newBehaviour); }

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCompletion onDone);
    // Known once the consent information is up to date.
    bool IsConsentFormAvailable() const;
    void LoadForm(std::function<void(std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error)> onLoaded);
    ConsentStatus Status() const { return status; }
    // The player agreed to personalised ads.
    bool PersonalizedAds() const;

    bool IsFormShowing() const;
    // The dialog's two answers, as its buttons give them.
    void Answer(bool agree);

    static const char* StatusName(ConsentStatus status);

    void OnFramePhase(FramePhase phase) override;

private:
    friend class ConsentForm;
    void Show(ConsentForm& form, ConsentCompletion onDismissed);
    void BuildDialog();
    void Fail(ConsentCompletion callback, int code, std::string message, const char* step);

    World& world;
    Behaviour behaviour;
    ConsentStatus status = ConsentStatus::Unknown;
    bool updated = false;
    bool formAvailable = false;
    Ref<GameObject> dialog;
    ConsentCompletion dismissed;
    FrameCallbacks completions;
};
