/*
 * Loads settings from a JSON file and from variables the fixture supplies, and checks which source
 * wins, what is refused and how that is reported. A loading test writes the file or fills
 * `environment`, calls Load, then reads the returned settings and the `problems` list. The
 * environment wins over the file and the file over the defaults, while a refused value leaves its
 * default in place. The remaining tests cover where the file is looked for and how codes are
 * masked in text.
 */
#include "tests/Support/SettingsFixture.h"

#include <gtest/gtest.h>

namespace {

// These are std::string objects because raw string pieces can be joined with + only when one side
// is a std::string. Their values differ from the variables' values, so a check shows which source
// won.
const std::string kFilePrivateCode = "file-write-code";
const std::string kFilePublicCode = "file-read-code";

class SettingsTest : public SettingsFixture {};

TEST_F(SettingsTest, DefaultsTalkToTheLocalService) {
    const Settings settings = Load();  // no file, no variables
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(settings.leaderboardUrl, "http://127.0.0.1:8765/lb/");
    // The hosted service's shapes: 44 URL-safe characters to write, 24 lowercase hex digits to read.
    EXPECT_EQ(settings.leaderboardPrivateCode.size(), 44u);
    EXPECT_TRUE(IsValidLeaderboardCode(settings.leaderboardPrivateCode));
    EXPECT_EQ(settings.leaderboardPublicCode.size(), 24u);
    EXPECT_EQ(settings.leaderboardPublicCode.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(settings.storePageUrl.empty());
    EXPECT_EQ(settings.leaderboardUrl, Settings::Defaults().leaderboardUrl);
}

TEST_F(SettingsTest, TheFileOverridesTheDefaultsAndTheEnvironmentOverridesTheFile) {
    WriteFile(R"({"leaderboardUrl": "https://scores.example/lb/", "leaderboardWriteCode": ")" + kFilePrivateCode +
              R"(", "leaderboardReadCode": ")" + kFilePublicCode + R"("})");
    Settings settings = Load();
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(settings.leaderboardUrl, "https://scores.example/lb/");
    EXPECT_EQ(settings.leaderboardPrivateCode, kFilePrivateCode);
    EXPECT_EQ(settings.leaderboardPublicCode, kFilePublicCode);
    EXPECT_EQ(settings.storePageUrl, Settings::Defaults().storePageUrl);

    environment = {{kLeaderboardUrlVariable, "http://10.0.0.1:9000/lb/"},
                   {kLeaderboardPrivateCodeVariable, "env-write"},
                   {kLeaderboardPublicCodeVariable, ""},  // empty counts as unset
                   {kStorePageUrlVariable, "https://store.example/lanedash"}};
    // The file is still on disk for this second Load, so the empty variable falls back to the
    // file's read code and not to the default.
    settings = Load();
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(settings.leaderboardUrl, "http://10.0.0.1:9000/lb/");
    EXPECT_EQ(settings.leaderboardPrivateCode, "env-write");
    EXPECT_EQ(settings.leaderboardPublicCode, kFilePublicCode);
    EXPECT_EQ(settings.storePageUrl, "https://store.example/lanedash");
}

TEST_F(SettingsTest, UnusableValuesAreReportedWithoutQuotingCodesAndChangeNothing) {
    // Built into the cases that carry a code, so that one search per problem text shows whether
    // the code leaked into it.
    const std::string secret = "s3cret-code";
    // Each text yields exactly one problem. The URL cases lack an HTTP scheme, a host or the
    // closing slash, or carry a user name, a control or non-ASCII character, or port -1, 0 or
    // 65536. Escapes such as \r\n stay two characters each in a raw string; the JSON parser makes
    // real control characters of them, and the problem text has to show them escaped again.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // file text, words of the problem
        {R"({"leaderboardWriteCode": ")" + secret + R"(" )", "not valid JSON"},
        {R"({"leaderboardWriteCode": ")" + secret + R"(/x"})", "leaderboardWriteCode must be"},
        {R"({"leaderboardReadCode": ")" + secret + R"( x"})", "leaderboardReadCode must be"},
        {R"({"leaderboardReadCode": ""})", "leaderboardReadCode must be"},
        {R"({"leaderboardWriteCode": 42})", "leaderboardWriteCode must be"},
        {R"({"leaderboardUrl": "ftp://host/lb/"})", "leaderboardUrl must be"},
        {R"({"leaderboardUrl": "http://host/lb"})", "leaderboardUrl must be"},
        {R"({"leaderboardUrl": "http:///lb/"})", "leaderboardUrl must be"},
        {R"({"leaderboardUrl": "http://host/lb/\r\nX-Injected: 1/"})", R"((got "http://host/lb/\r\nX-Injected: 1/"))"},
        {R"({"leaderboardUrl": "http://host/l\tb/"})", "leaderboardUrl must be"},
        {R"({"leaderboardUrl": "http://h\u00f6st/lb/"})", R"((got "http://h\u00f6st/lb/"))"},
        {R"({"leaderboardUrl": "http://host:-1/lb/"})", "leaderboardUrl must be"},
        {R"({"leaderboardUrl": "http://host:0/lb/"})", "leaderboardUrl must be"},
        {R"({"leaderboardUrl": "http://host:65536/lb/"})", "leaderboardUrl must be"},
        {R"({"leaderboardUrl": "http://user@host/lb/"})", "leaderboardUrl must be"},
        {R"({"storePageUrl": ""})", "storePageUrl must be"},
        {R"({"storePageUrl": "https://store.example/a\nb"})", "storePageUrl must be"},
        {R"({"luckyChestWaitSeconds": 1e400})",
         R"(luckyChestWaitSeconds must be a whole number of at least 0 (got "1e400"))"},
        {R"({"ratingEventsUntilPrompt": -1e400})", R"((got "-1e400"))"},
        {R"({"ratingEventsUntilPrompt": 2.5})", "(got 2.5)"},
        {R"({"leaderbordUrl": "http://host/lb/"})", "unknown setting \"leaderbordUrl\""},
        {R"({"leader\nbordUrl": "http://host/lb/"})", R"(unknown setting "leader\nbordUrl")"},
        {R"(["leaderboardUrl"])", "one JSON object"},
    };
    for (const auto& [text, words] : cases) {
        WriteFile(text);
        const Settings settings = Load();
        // An ASSERT, because the checks below index problems[0].
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_NE(problems[0].find(words), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(file.string()), std::string::npos) << problems[0];
        EXPECT_EQ(problems[0].find(secret), std::string::npos) << problems[0];
        // A problem has to stay on one line; a line break taken over from a value could pass for a
        // separate message.
        EXPECT_EQ(problems[0].find_first_of("\r\n\t"), std::string::npos) << problems[0];
        EXPECT_EQ(settings.luckyChestWaitSeconds, Settings::Defaults().luckyChestWaitSeconds) << text;
        EXPECT_EQ(settings.storePageUrl, Settings::Defaults().storePageUrl) << text;
        EXPECT_EQ(settings.leaderboardPrivateCode, Settings::Defaults().leaderboardPrivateCode) << text;
        EXPECT_EQ(settings.leaderboardPublicCode, Settings::Defaults().leaderboardPublicCode) << text;
        EXPECT_EQ(settings.leaderboardUrl, Settings::Defaults().leaderboardUrl) << text;
    }

    // The question mark is what makes this code unusable.
    environment = {{kLeaderboardPrivateCodeVariable, secret + "?"}};
    // With the last bad file gone, the one problem expected below can only come from the variable.
    std::filesystem::remove(file);
    const Settings settings = Load();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(kLeaderboardPrivateCodeVariable), std::string::npos) << problems[0];
    EXPECT_EQ(problems[0].find(secret), std::string::npos) << problems[0];
    EXPECT_EQ(settings.leaderboardPrivateCode, Settings::Defaults().leaderboardPrivateCode);
}

TEST_F(SettingsTest, ANumberBeyondAnyRangeCostsOnlyItsOwnSetting) {
    // The largest double is about 1.8e308, so 1e400 and 2e999 are valid JSON that no double can
    // hold. They must not spoil the whole document: the two good settings beside them still count.
    const Settings settings = Load(R"({"luckyChestWaitSeconds": 1e400, "ratingEventsUntilPrompt": 7,
                                       "everydayRewardWaitSeconds": 2e999, "adFill": "nofill"})");
    ASSERT_EQ(problems.size(), 2u);
    // Joined into one text so that the checks do not depend on which problem comes first.
    const std::string both = problems[0] + "\n" + problems[1];
    EXPECT_NE(both.find("luckyChestWaitSeconds must be a whole number of at least 0 (got \"1e400\")"),
              std::string::npos)
        << both;
    EXPECT_NE(both.find("everydayRewardWaitSeconds must be a whole number of at least 0 (got \"2e999\")"),
              std::string::npos)
        << both;
    EXPECT_EQ(settings.luckyChestWaitSeconds, Settings::Defaults().luckyChestWaitSeconds);
    EXPECT_EQ(settings.ratingEventsUntilPrompt, 7);
    EXPECT_EQ(settings.adFill, "nofill");
}

TEST_F(SettingsTest, TheFileLivesUnderTheConfigHome) {
    environment = {{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/ann"}};
    // Taken once and used for all three calls: the lookup reads `environment` when it is called,
    // so the changes below reach it.
    const Settings::Environment lookup = Environment();
    EXPECT_EQ(Settings::DefaultFile(lookup), std::filesystem::path("/cfg/lanedash/settings.json"));
    // The XDG rules allow only absolute paths here, so a relative one is passed over and HOME
    // decides.
    environment["XDG_CONFIG_HOME"] = "relative/ignored";
    EXPECT_EQ(Settings::DefaultFile(lookup), std::filesystem::path("/home/ann/.config/lanedash/settings.json"));
    environment.clear();
    // With neither variable set there is no path at all, rather than one relative to the working
    // directory.
    EXPECT_EQ(Settings::DefaultFile(lookup), std::nullopt);
}

TEST(SettingsMaskTest, MasksBothCodesWhereverTheyAppear) {
    Settings settings = Settings::Defaults();
    const std::string add = settings.leaderboardUrl + settings.leaderboardPrivateCode + "/add/Ann+B/120";
    EXPECT_EQ(settings.MaskSecrets(add), "http://127.0.0.1:8765/lb/***/add/Ann+B/120");
    const std::string read = settings.leaderboardUrl + settings.leaderboardPublicCode + "/pipe/0/10";
    EXPECT_EQ(settings.MaskSecrets(read), "http://127.0.0.1:8765/lb/***/pipe/0/10");

    settings.leaderboardPrivateCode = "abc";
    settings.leaderboardPublicCode = "xabcx";  // one code inside the other is masked whole
    // Masking "abc" first would turn "xabcx" into "x***x" and leave the ends of the longer code
    // readable. Two codes side by side give two masks, hence six stars for "abcabc".
    EXPECT_EQ(settings.MaskSecrets("/xabcx/abc/abcabc"), "/***/***/******");
}

}  // namespace
