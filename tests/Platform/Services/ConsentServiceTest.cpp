/*
 * Walks the consent flow in its required order: update the consent information, load a form, show
 * it, answer it. The helpers start a step and run one frame, because completions are delivered by
 * the frame loop and not inside the call. A Behaviour value chooses whether consent is required,
 * whether a form exists and which step fails. The answer goes to the store, from which a service
 * made later takes its status.
 */
#include "Platform/Services/ConsentService.h"

#include <gtest/gtest.h>

#include "Platform/Settings/Settings.h"
#include "Platform/Store/Store.h"
#include "tests/Support/PlatformWorld.h"
#include "tests/Support/ServiceRig.h"

namespace {

class ConsentServiceTest : public ::testing::Test {
protected:
    // Calling this again changes the behaviour of the same service instead of making a new one.
    // The default behaviour requires consent and has a form to load.
    ConsentService& Consent(ConsentService::Behaviour behaviour = {}) {
        ConsentService& consent = rig.world.Server<ConsentService>();
        consent.SetBehaviour(std::move(behaviour));
        return consent;
    }
    // Updates and waits for the completion; the error text, empty on success.
    std::string Update(ConsentService& consent) {
        // The outer optional tells whether the completion ran, the inner one whether it carried an
        // error. A plain optional could not tell success from no answer yet.
        std::optional<std::optional<ConsentError>> done;
        // The completion writes to a local, so it has to run before this helper returns; the
        // single step below delivers it.
        consent.RequestConsentInfoUpdate({}, [&](std::optional<ConsentError> error) { done = error; });
        EXPECT_FALSE(done) << "completions come on a later frame";
        rig.Step();
        EXPECT_TRUE(done);
        return done && *done ? (*done)->message : "";
    }
    // Gives null when loading fails. The error text is written only on failure, so a caller's
    // string keeps its old value on success.
    std::shared_ptr<ConsentForm> Load(ConsentService& consent, std::string* error = nullptr) {
        std::shared_ptr<ConsentForm> loaded;
        consent.LoadForm([&](std::shared_ptr<ConsentForm> form, std::optional<ConsentError> failure) {
            loaded = std::move(form);
            if (failure && error) *error = failure->message;
        });
        rig.Step();
        return loaded;
    }

    ServiceRig rig;
};

TEST_F(ConsentServiceTest, NotRequiredLeavesAFormToLoadButNothingToAsk) {
    ConsentService& consent = Consent({.required = false});
    EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent.IsConsentFormAvailable()) << "not known before an update";
    EXPECT_EQ(Update(consent), "");
    EXPECT_EQ(consent.Status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(consent.IsConsentFormAvailable());
    // A form can be loaded even where no answer is needed, and loading alone puts no dialog on
    // screen.
    EXPECT_NE(Load(consent), nullptr);
    EXPECT_FALSE(rig.Shown("ConsentDialog"));
}

TEST_F(ConsentServiceTest, AnAnswerObtainsConsentKeepsItAndEndsTheShow) {
    ConsentService& consent = Consent();
    Update(consent);
    EXPECT_EQ(consent.Status(), ConsentStatus::Required);
    const std::shared_ptr<ConsentForm> form = Load(consent);
    ASSERT_NE(form, nullptr);
    bool dismissed = false;
    // Becomes true only for a completion without an error, so a failed show would not pass for a
    // dismissal.
    form->Show([&](std::optional<ConsentError> error) { dismissed = !error; });
    rig.Step();
    ASSERT_TRUE(rig.Shown("ConsentDialog"));
    EXPECT_FALSE(dismissed) << "the form is up until the player answers";
    // Refusing is an answer too: the status becomes Obtained, and only the personalised choice
    // turns out false.
    ASSERT_TRUE(rig.Click("ConsentDisagreeButton"));
    EXPECT_FALSE(dismissed);
    rig.Step();
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(rig.Shown("ConsentDialog"));
    EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
    EXPECT_FALSE(consent.PersonalizedAds());
    Store& store = rig.world.Server<Store>();
    EXPECT_EQ(store.GetInt(ConsentService::kStatusKey, 0), 1);
    // The default of -1 tells a stored refusal, which is 0, from a key that was never written.
    EXPECT_EQ(store.GetInt(ConsentService::kPersonalizedKey, -1), 0);
    EXPECT_EQ(rig.Recorded("consent", "step"), (std::vector<std::string>{"update", "load", "show", "answer"}));
}

TEST_F(ConsentServiceTest, AnAnsweredPlayerIsNotAskedAgainAtTheNextLaunch) {
    rig.world.Server<Store>().SetInt(ConsentService::kStatusKey, 1);
    rig.world.Server<Store>().SetInt(ConsentService::kPersonalizedKey, 1);
    // The next launch makes its consent service over the stored answer.
    ConsentService& consent = rig.world.InstallServer<ConsentService>(rig.world);
    EXPECT_EQ(consent.Status(), ConsentStatus::Obtained) << "known from the store before any update";
    // This behaviour requires consent, yet the update must not turn an obtained answer back into
    // Required.
    Update(consent);
    EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(consent.PersonalizedAds());
}

TEST_F(ConsentServiceTest, EachFailingStepReportsItsErrorAndShowsNothing) {
    {
        // A failed update leaves the service knowing nothing: the status stays Unknown and no form
        // is offered.
        ConsentService& consent = Consent({.failingStep = "update"});
        EXPECT_NE(Update(consent), "");
        EXPECT_FALSE(consent.IsConsentFormAvailable());
        EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);
    }
    {
        // The update has to succeed first, so that the error can come only from the load.
        ConsentService& consent = Consent({.failingStep = "load"});
        EXPECT_EQ(Update(consent), "");
        std::string error;
        EXPECT_EQ(Load(consent, &error), nullptr);
        EXPECT_EQ(error, "The consent form could not be loaded");
    }
    {
        // Having no form is not a failing step: the update goes through, and the load then answers
        // with a message of its own.
        ConsentService& consent = Consent({.formAvailable = false});
        Update(consent);
        EXPECT_FALSE(consent.IsConsentFormAvailable());
        std::string error;
        EXPECT_EQ(Load(consent, &error), nullptr);
        EXPECT_EQ(error, "No consent form is available");
    }
    {
        // The form loads normally, and the error comes through the completion given to Show.
        ConsentService& consent = Consent({.failingStep = "show"});
        Update(consent);
        const std::shared_ptr<ConsentForm> form = Load(consent);
        ASSERT_NE(form, nullptr);
        std::string error;
        form->Show([&](std::optional<ConsentError> failure) { error = failure ? failure->message : ""; });
        rig.Step();
        EXPECT_EQ(error, "The consent form could not be shown");
        EXPECT_FALSE(rig.Shown("ConsentDialog"));
    }
}

TEST_F(ConsentServiceTest, AFormShowsOnceAndOnlyOneDialogIsUp) {
    ConsentService& consent = Consent();
    Update(consent);
    const std::shared_ptr<ConsentForm> first = Load(consent);
    const std::shared_ptr<ConsentForm> second = Load(consent);
    std::vector<std::string> errors;
    const auto record = [&](std::optional<ConsentError> error) { errors.push_back(error ? error->message : "ok"); };
    first->Show(record);
    // The refusal arrives on the next frame while the first form is still waiting for its answer,
    // so errors holds one entry and not two.
    second->Show(record);  // the first is still up
    rig.Step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "A consent form is showing already");
    rig.Click("ConsentAgreeButton");
    rig.Step();
    // A form is used up once it has been shown, even though no dialog is open now. Asking again
    // takes another LoadForm.
    first->Show(record);
    rig.Step();
    EXPECT_EQ(errors, (std::vector<std::string>{"A consent form is showing already", "ok",
                                                "This consent form has been shown already; load a new one"}));
    EXPECT_TRUE(consent.PersonalizedAds());
}

TEST_F(ConsentServiceTest, TheRegionAndFailuresComeFromTheSettings) {
    Settings settings = Settings::Defaults();
    settings.consent = "notrequired";
    settings.consentForm = "unavailable";
    // This string becomes failingStep unchanged, while the two above are turned into false flags.
    settings.consentError = "show";
    PlatformWorld world(settings);
    const ConsentService::Behaviour& behaviour = world.Server<ConsentService>().GetBehaviour();
    EXPECT_FALSE(behaviour.required);
    EXPECT_FALSE(behaviour.formAvailable);
    EXPECT_EQ(behaviour.failingStep, "show");
}

}  // namespace
