// The consent flow each time its scene starts, against the simulated consent service.
#include "Assets/Scripts/UMP.h"

#include <gtest/gtest.h>

#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/RecordingAudioOutput.h"
#include "Platform/Store/Store.h"
#include "Platform/UI/EventSystem.h"
#include "tests/Support/PlatformWorld.h"

namespace {

// Starts the consent scene again and again within one world. The scene's objects are rebuilt on
// each load, while the consent service belongs to the world and keeps its status, so a later start
// can depend on an earlier answer.
class UMPTest : public ::testing::Test {
protected:
    UMPTest() {
        world.log.SetEcho(false);
        world.scenes.Register(0, "Consent", [this](World& w) {
            GameObject& consent = w.CreateGameObject("Consent");
            // Silent on its own, so that any "Answer" sound recorded comes from a button press.
            consent.AddComponent<AudioSource>().playOnAwake = false;
            consent.AddComponent<UMP>().answerSFX = answer;
        });
    }
    // Starts (or restarts) the scene and lets the flow run its course.
    void StartScene(ConsentService::Behaviour behaviour = {}) {
        // Set before the scene starts, because the flow begins with it. The default behaviour
        // requires consent, offers a form and fails at no step.
        world.Server<ConsentService>().SetBehaviour(std::move(behaviour));
        // A negative index means no scene has run yet: the first call launches the world and later
        // ones reload the scene.
        if (world.ActiveSceneIndex() < 0)
            world.Launch(0);
        else
            world.LoadScene(0);
        for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    }
    // Looked up on every use, as a reload replaces the component.
    UMP& ump() const { return *world.FindObjectOfType<UMP>(); }
    int Dialogs() const {
        int count = 0;
        // A dialog that is hidden or waiting to be destroyed can still be in the object list, so
        // it is not counted.
        for (const auto& object : world.Objects()) {
            count += object->name == "ConsentDialog" && object->activeInHierarchy() && !object->IsDestroyPending();
        }
        return count;
    }

    PlatformWorld world;
    const AudioClipPtr answer = std::make_shared<const AudioClip>("Answer", 48000, 1, std::vector<float>(480, 0.1f));
    // Counts by clip name, so the text must match the name given to the clip above.
    int Answers() { return world.Server<AudioServer>().Recorder()->CountOf("Answer"); }
};

TEST_F(UMPTest, WhereConsentIsNotRequiredTheFormLoadsButNeverShows) {
    StartScene({.required = false});
    EXPECT_NE(ump()._consentForm, nullptr);
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(world.Server<ConsentService>().Status(), ConsentStatus::NotRequired);
}

TEST_F(UMPTest, WhereConsentIsRequiredTheFormShowsUntilAnsweredThenAFreshOneStaysHidden) {
    StartScene();
    EXPECT_EQ(Dialogs(), 1);
    // Holding the old form keeps it alive, so a new form cannot get the same address and the
    // comparison below is meaningful.
    const std::shared_ptr<ConsentForm> shown = ump()._consentForm;
    ASSERT_NE(shown, nullptr);

    EXPECT_EQ(Answers(), 0);
    ASSERT_TRUE(world.Server<EventSystem>().ClickButtonNamed("ConsentAgreeButton"));
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(Answers(), 1) << "the press is heard";
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(world.Server<ConsentService>().Status(), ConsentStatus::Obtained);
    ASSERT_NE(ump()._consentForm, nullptr);
    EXPECT_NE(ump()._consentForm, shown);
    EXPECT_FALSE(ump()._consentForm->WasShown()) << "a fresh form is held, hidden";

    StartScene();
    // The status outlives the reload, so the form is loaded again but not shown.
    EXPECT_EQ(Dialogs(), 0) << "an answered player is not asked again";
    EXPECT_NE(ump()._consentForm, nullptr);
}

TEST_F(UMPTest, ARestartBeforeTheAnswerKeepsOneDialogAndTheAnswerCounts) {
    StartScene();
    StartScene();  // the dialog is up across the reload; the new start's show fails
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_TRUE(world.log.Contains("A consent form is showing already"));
    // Refusing is an answer as well: the status becomes Obtained, just as after agreeing.
    ASSERT_TRUE(world.Server<EventSystem>().ClickButtonNamed("ConsentDisagreeButton"));
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(world.Server<ConsentService>().Status(), ConsentStatus::Obtained);
    StartScene();
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(UMPTest, EachErrorGoesToTheErrorLogAndEndsTheFlow) {
    struct Case {
        const char* failingStep;
        const char* logged;
        // Only a failure to show comes after the form was loaded, so it is the one case in which a
        // form is still held.
        bool formHeld;
    };
    for (const Case& c : {Case{"update", "Consent information could not be updated", false},
                          Case{"load", "The consent form could not be loaded", false},
                          Case{"show", "The consent form could not be shown", true}}) {
        // Drops the lines of the previous case, so a message found below belongs to this one.
        world.log.Clear();
        StartScene({.failingStep = c.failingStep});
        EXPECT_EQ(Dialogs(), 0) << c.failingStep;
        EXPECT_TRUE(world.log.Contains(c.logged)) << c.failingStep;
        EXPECT_EQ(ump()._consentForm != nullptr, c.formHeld) << c.failingStep;
        bool logged = false;
        for (const LogLine& line : world.log.Lines()) {
            // Finding the text is not enough; the line has to be at error level.
            if (line.text.find(c.logged) != std::string::npos) logged = line.level == LogLevel::Error;
        }
        EXPECT_TRUE(logged) << "as an error line: " << c.failingStep;
    }
    // The next start tries again.
    StartScene();
    // The default behaviour replaces the failing one, and no failure is remembered from the starts
    // before.
    EXPECT_EQ(Dialogs(), 1);
}

TEST_F(UMPTest, WithoutAFormTheFlowStopsQuietly) {
    StartScene({.formAvailable = false});
    EXPECT_EQ(ump()._consentForm, nullptr);
    EXPECT_EQ(Dialogs(), 0);
    // A missing form is a normal outcome, so nothing may be logged as an error.
    for (const LogLine& line : world.log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
