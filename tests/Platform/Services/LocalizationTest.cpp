/*
 * Checks how the term table is loaded, how a language is picked and how texts on screen follow it.
 * A language the player chose and the store kept comes first, then a match for the system locale,
 * then the table's first language. Lookups fall back in turn and log a gap once instead of
 * failing. The tests share one small table, and the locale is set before the table is loaded
 * because the current language is read straight afterwards.
 */
#include "Platform/Services/Localization.h"

#include <gtest/gtest.h>

#include "Platform/Services/LanguageButton.h"
#include "Platform/Services/LocalizedText.h"
#include "Platform/Store/Store.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "tests/Support/PlatformWorld.h"

namespace {

// The first language listed is the fallback, so en-US has to stay in front. The second term lacks
// the other five languages on purpose, to exercise that fallback.
constexpr const char* kTable = R"({
  "languages": ["en-US", "es", "pt", "ru", "ja", "ko"],
  "terms": {
    "UI.Menu.Play": {"en-US": "Play", "es": "Jugar", "pt": "Jogar", "ru": "Играть", "ja": "プレイ", "ko": "플레이"},
    "UI.Only.English": {"en-US": "Only in English"}
  }
})";

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() { world.log.SetEcho(false); }
    // Loads into the world's one service, so a second call in a test reloads the table under a new
    // locale and keeps what the store holds.
    Localization& Loaded(const std::string& locale = "") {
        Localization& texts = world.Server<Localization>();
        texts.SetSystemLocale(locale);
        EXPECT_TRUE(texts.LoadFromText(kTable, "test"));
        return texts;
    }
    int ErrorLines() const {
        int count = 0;
        for (const LogLine& line : world.log.Lines()) count += line.level == LogLevel::Error ? 1 : 0;
        return count;
    }

    PlatformWorld world;
};

TEST_F(LocalizationTest, ATermReadsInTheCurrentLanguage) {
    Localization& texts = Loaded();
    EXPECT_EQ(texts.CurrentLanguage(), "en-US");
    EXPECT_EQ(texts.Languages().size(), 6u);
    EXPECT_EQ(texts.Translate("UI.Menu.Play"), "Play");
    ASSERT_TRUE(texts.SetLanguage("ru"));
    EXPECT_EQ(texts.Translate("UI.Menu.Play"), "Играть");
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(LocalizationTest, AMissingTermShowsItsKeyAndLogsOnce) {
    Localization& texts = Loaded();
    EXPECT_EQ(texts.Translate("UI.Nowhere"), "UI.Nowhere");
    EXPECT_EQ(texts.Translate("UI.Nowhere"), "UI.Nowhere");
    // Asked for twice, logged once: a label that refreshes often does not flood the log.
    EXPECT_EQ(world.log.Count("UI.Nowhere"), 1);
    // A text missing in one language falls back to the first language's, also logged once.
    texts.SetLanguage("ja");
    EXPECT_EQ(texts.Translate("UI.Only.English"), "Only in English");
    EXPECT_EQ(texts.Translate("UI.Only.English"), "Only in English");
    EXPECT_EQ(world.log.Count("has no ja text"), 1);
    // The platform's own screens bring their own fallback and stay quiet.
    EXPECT_EQ(texts.Translate("Services.Unknown", "Ready"), "Ready");
    EXPECT_EQ(world.log.Count("Services.Unknown"), 0);
}

TEST(LocaleMatchTest, TheSystemLocaleNamesOneOfTheTablesLanguagesOrNone) {
    const std::vector<std::string> six{"en-US", "es", "pt", "ru", "ja", "ko"};
    // Only the language part decides, in either letter case; region, encoding and modifier are
    // ignored. So "es_MX.UTF-8@euro" gives "es", and "en_GB.UTF-8" gives "en-US" although the
    // regions differ. "C" and "POSIX" name no language and match nothing.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"pt_BR.UTF-8", "pt"},         {"es_ES", "es"},
        {"es_MX.UTF-8@euro", "es"},    {"en_US.UTF-8", "en-US"},
        {"en_GB.UTF-8", "en-US"},      {"en", "en-US"},
        {"ja_JP.UTF-8", "ja"},         {"ko_KR.eucKR", "ko"},
        {"ru_RU.KOI8-R", "ru"},        {"RU", "ru"},
        {"fr_FR.UTF-8", std::nullopt}, {"de", std::nullopt},
        {"C", std::nullopt},           {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},       {"", std::nullopt},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(Localization::MatchLocale(locale, six), expected) << locale;
    }
}

TEST_F(LocalizationTest, TheFirstLaunchFollowsTheSystemLocaleAndAChoiceOutlivesIt) {
    EXPECT_EQ(Loaded("ko_KR.UTF-8").CurrentLanguage(), "ko");
    // The Korean picked just before came from the locale and was not a choice, so a new locale
    // replaces it. French is not in the table, which leaves the first language.
    EXPECT_EQ(Loaded("fr_FR.UTF-8").CurrentLanguage(), "en-US");
    Localization& texts = Loaded("ko_KR.UTF-8");
    ASSERT_TRUE(texts.SetLanguage("pt"));
    EXPECT_EQ(world.Server<Store>().GetString(Localization::kLanguageKey, ""), "pt");
    // After an explicit choice the Japanese locale no longer counts.
    EXPECT_EQ(Loaded("ja_JP.UTF-8").CurrentLanguage(), "pt");

    // The next launch reads the stored choice, whatever the system says.
    World next;
    next.log.SetEcho(false);
    // The store goes in with its value before the platform servers are installed, so the choice is
    // in place when the localization service looks for it.
    next.InstallServer<Store>(std::filesystem::path()).SetString(Localization::kLanguageKey, "pt");
    InstallPlatformServers(next);
    Localization& again = next.Server<Localization>();
    again.SetSystemLocale("ru_RU.UTF-8");
    ASSERT_TRUE(again.LoadFromText(kTable, "test"));
    EXPECT_EQ(again.CurrentLanguage(), "pt");
}

TEST_F(LocalizationTest, AnUnknownLanguageIsRefusedAndChangesNothing) {
    Localization& texts = Loaded();
    // Spanish is neither the fallback nor the locale's pick, so a refusal that reset the language
    // would show.
    texts.SetLanguage("es");
    EXPECT_FALSE(texts.SetLanguage("fr"));
    EXPECT_FALSE(texts.SetLanguage(""));
    EXPECT_EQ(texts.CurrentLanguage(), "es");
    EXPECT_EQ(world.Server<Store>().GetString(Localization::kLanguageKey, ""), "es");
    EXPECT_TRUE(world.log.Contains("no language \"fr\""));
}

TEST_F(LocalizationTest, ABrokenTableIsRefusedAndTheLoadedOneStays) {
    Localization& texts = Loaded();
    texts.SetLanguage("es");
    // In order: text that is no JSON, a root that is no object, an empty language list, a language
    // listed twice, a term that is no object and a translation that is no string. A refused table
    // must leave both the old terms and the chosen language alone, hence "Jugar" below.
    for (const char* broken :
         {"not json", "[]", R"({"languages": [], "terms": {}})", R"({"languages": ["en-US", "en-US"], "terms": {}})",
          R"({"languages": ["en-US"], "terms": {"A": "flat"}})",
          R"({"languages": ["en-US"], "terms": {"A": {"en-US": 3}}})"}) {
        EXPECT_FALSE(texts.LoadFromText(broken, "broken")) << broken;
    }
    EXPECT_EQ(texts.Translate("UI.Menu.Play"), "Jugar");
    EXPECT_FALSE(texts.Load("/nonexistent/terms.json"));
    EXPECT_TRUE(world.log.Contains("cannot read the term table /nonexistent/terms.json"));
}

TEST_F(LocalizationTest, LanguageButtonsChooseAndLocalizedTextsFollowAtOnce) {
    Loaded();
    GameObject& label = world.CreateGameObject("PlayLabel");
    label.AddComponent<Text>();
    LocalizedText& localized = label.AddComponent<LocalizedText>();
    localized.term = "UI.Menu.Play";
    // No frame is stepped in this test, so the first text is fetched by hand.
    localized.Refresh();
    EXPECT_EQ(label.GetComponent<Text>()->text, "Play");

    GameObject& japanese = world.CreateGameObject("JapaneseButton");
    japanese.AddComponent<LanguageButton>().languageCode = "ja";
    Button& button = japanese.AddComponent<Button>();
    // The listener is bound by operation name, and ChooseLanguage takes the code from the
    // component's languageCode.
    button.onClick.AddListener(*japanese.GetComponent<LanguageButton>(), "ChooseLanguage");
    ASSERT_TRUE(button.Click());
    EXPECT_EQ(world.Server<Localization>().CurrentLanguage(), "ja");
    // The label changes within the click itself, with no Refresh call and no frame between.
    EXPECT_EQ(label.GetComponent<Text>()->text, "プレイ");

    // A code bound to the operation works as well, and a hidden label catches up when shown.
    label.SetActive(false);
    // The argument wins over the button's own code, which is still "ja".
    ASSERT_TRUE(japanese.GetComponent<LanguageButton>()->Call("SetLanguage", std::string("es")));
    EXPECT_EQ(label.GetComponent<Text>()->text, "プレイ");
    label.SetActive(true);
    EXPECT_EQ(label.GetComponent<Text>()->text, "Jugar");
}

}  // namespace
