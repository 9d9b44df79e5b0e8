// The settings of the simulated services: defaults, the file, the environment and refused values.
#include "tests/Support/SettingsFixture.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to the fixture; the separate name groups these tests in a suite of their own.
class ServiceSettingsTest : public SettingsFixture {};

TEST_F(ServiceSettingsTest, ADefaultConstructedSettingsHoldsTheDefaults) {
    const Settings settings;
    EXPECT_EQ(settings.leaderboardUrl, Settings::Defaults().leaderboardUrl);
    EXPECT_EQ(settings.adFill, "fill");
    EXPECT_EQ(settings.consent, "required");
    EXPECT_EQ(settings.consentForm, "available");
    EXPECT_EQ(settings.consentError, "none");
    EXPECT_EQ(settings.luckyChestWaitSeconds, 4 * 3600);
    EXPECT_EQ(settings.everydayRewardWaitSeconds, 24 * 3600);
    EXPECT_EQ(settings.ratingEventsUntilPrompt, 5);
    EXPECT_EQ(settings.ratingLaunchesUntilPrompt, 3);
}

TEST_F(ServiceSettingsTest, TheFileAndThenTheEnvironmentSetTheServices) {
    Settings settings = Load(R"({"adFill": "nofill", "consent": "notrequired", "consentForm": "unavailable",
                                 "consentError": "load", "luckyChestWaitSeconds": 60, "everydayRewardWaitSeconds": 0,
                                 "ratingEventsUntilPrompt": 2, "ratingLaunchesUntilPrompt": 1})");
    // gtest evaluates the text after << only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(settings.adFill, "nofill");
    EXPECT_EQ(settings.consent, "notrequired");
    EXPECT_EQ(settings.consentForm, "unavailable");
    EXPECT_EQ(settings.consentError, "load");
    EXPECT_EQ(settings.luckyChestWaitSeconds, 60);
    EXPECT_EQ(settings.everydayRewardWaitSeconds, 0);
    EXPECT_EQ(settings.ratingEventsUntilPrompt, 2);
    EXPECT_EQ(settings.ratingLaunchesUntilPrompt, 1);

    environment = {{kAdFillVariable, "fail"}, {kConsentErrorVariable, "show"}, {kLuckyChestWaitVariable, "90"}};
    // The file text is now an empty object, so the three changed values can come from the
    // environment alone. Variables arrive as text, and "90" has to become the number 90.
    settings = Load("{}");
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(settings.adFill, "fail");
    EXPECT_EQ(settings.consentError, "show");
    EXPECT_EQ(settings.luckyChestWaitSeconds, 90);
}

TEST_F(ServiceSettingsTest, UnusableValuesAreReportedAndTheDefaultStays) {
    // Each text breaks one setting in one way: an unknown word, a wrong JSON type, a negative
    // number, a fraction, a number in quotes, or one past the 32-bit range. Quotes make a number
    // unusable in the file, although a variable is text by nature.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // file text, words of the problem
        {R"({"adFill": "sometimes"})", "adFill must be"},
        {R"({"consent": true})", "consent must be \"required\" or \"notrequired\" (got true)"},
        {R"({"consentError": "network"})", "consentError must be"},
        {R"({"luckyChestWaitSeconds": -1})", "luckyChestWaitSeconds must be a whole number"},
        {R"({"luckyChestWaitSeconds": 1.5})", "luckyChestWaitSeconds must be a whole number"},
        {R"({"luckyChestWaitSeconds": "60"})", "luckyChestWaitSeconds must be a whole number"},
        {R"({"ratingEventsUntilPrompt": 99999999999})", "ratingEventsUntilPrompt must be a whole number"},
    };
    for (const auto& [text, words] : cases) {
        const Settings settings = Load(text);
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_NE(problems[0].find(words), std::string::npos) << problems[0];
        // All three are checked in each case, so a bad value may disturb neither its own setting
        // nor the others.
        EXPECT_EQ(settings.adFill, "fill") << text;
        EXPECT_EQ(settings.luckyChestWaitSeconds, 4 * 3600) << text;
        EXPECT_EQ(settings.ratingEventsUntilPrompt, 5) << text;
    }
    environment = {{kRatingLaunchesVariable, "3x"}};
    const Settings settings = Load("{}");
    // "3x" starts with a digit but is no number as a whole. A parser that stopped at the x would
    // give 3, which is also the default, so only the reported problem shows that the value was
    // refused.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(kRatingLaunchesVariable), std::string::npos) << problems[0];
    EXPECT_EQ(settings.ratingLaunchesUntilPrompt, 3);
}

}  // namespace
