// The game's term table: six languages, a text for every term in each, and every term key the game
// and the platform's own screens name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Assets/GameContent.h"
#include "Platform/Core/Core.h"
#include "Platform/Services/Localization.h"
#include "tests/Support/PlatformWorld.h"

namespace {

// The repository: $LANEDASH_SOURCE_DIR, else the one this test was built from.
std::filesystem::path SourceDirectory() {
    const char* source = std::getenv("LANEDASH_SOURCE_DIR");
    // An empty variable counts as unset. The fallback is a macro of the same name, supplied by the
    // build as a string.
    return source && *source ? source : LANEDASH_SOURCE_DIR;
}

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string, not
// an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

nlohmann::json Table() {
    // Parsing an empty or broken text throws, so a missing table fails the test instead of passing
    // as a table without terms.
    return nlohmann::json::parse(ReadFile(SourceDirectory() / "Assets/Content/localization/terms.json"));
}

// Every "UI.…" and "Services.…" string literal in the sources under `directory`.
std::set<std::string> TermsNamedIn(const std::filesystem::path& directory) {
    // The closing quote is part of the pattern, so the whole literal has to look like a key, and
    // group 1 is the key without its quotes. A literal holding only the front part of a key, such
    // as "UI.ACH.", would match too and then be looked up as a term.
    static const std::regex literal(R"re("((?:UI|Services)\.[A-Za-z0-9_.]+)")re");
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        // Needs a name of its own because the regex iterators point into this string while the
        // loop runs. The scan is plain text, so a quoted key inside a comment is collected as
        // well.
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) named.insert((*it)[1]);
    }
    return named;
}

TEST(TermTableTest, SixLanguagesAndATextForEveryTermInEach) {
    const nlohmann::json table = Table();
    const std::vector<std::string> languages = table.at("languages");
    // Compares as a list, so the order of the languages matters as well as which ones there are.
    EXPECT_EQ(languages, (std::vector<std::string>{"en-US", "es", "pt", "ru", "ja", "ko"}));
    for (const auto& [term, texts] : table.at("terms").items()) {
        for (const std::string& language : languages) {
            // Stops the test before the at() below would throw on a missing language.
            ASSERT_TRUE(texts.contains(language)) << term << " has no " << language << " text";
            EXPECT_FALSE(texts.at(language).get<std::string>().empty()) << term << " in " << language;
        }
        // Each listed language was found above, so equal sizes leave no room for another: six
        // texts for six languages.
        EXPECT_EQ(texts.size(), languages.size()) << term << " has a text in a language the table does not list";
    }
}

TEST(TermTableTest, EveryTermTheGameNamesIsInTheTable) {
    const nlohmann::json terms = Table().at("terms");
    const std::set<std::string> named = TermsNamedIn(SourceDirectory() / "Assets");
    const std::set<std::string> platform = TermsNamedIn(SourceDirectory() / "Platform/Services");
    // An empty scan, from a wrong path for instance, would let the loop below pass without
    // checking a single term.
    ASSERT_FALSE(platform.empty());
    // Pointers in the list avoid copying the two sets.
    for (const std::set<std::string>* sources : {&named, &platform}) {
        for (const std::string& term : *sources) EXPECT_TRUE(terms.contains(term)) << term;
    }
    // The term keys the achievement, inventory and character screens are built on.
    for (const char* term : {"UI.ACH.Master.text",
                             "UI.ACH.MasterDescription1",
                             "UI.ACH.MasterDescription2",
                             "UI.ACH.MasterDescription3",
                             "UI.ACH.CollectorText",
                             "UI.ACH.CollectorDescription1",
                             "UI.ACH.CollectorDescription2",
                             "UI.ACH.CollectorDescription3",
                             "UI.ACH.SpendthriftText",
                             "UI.ACH.SpendthriftDescription",
                             "UI.ACH.PowerfulText",
                             "UI.ACH.PowerfulDescription",
                             "UI.ACH.WealthyText",
                             "UI.ACH.WealthyDescription",
                             "UI.ACH.CompletistText",
                             "UI.ACH.CompletistDescription",
                             "UI.ACH.VeteranText",
                             "UI.ACH.VeteranDescription",
                             "UI.ACH.MaxspeedText",
                             "UI.ACH.MaxspeedDescription",
                             "UI.ACH.RelentlessText",
                             "UI.ACH.RelentlessDescription",
                             "UI.ACH.PerfectionistText",
                             "UI.ACH.PerfectionistDescription",
                             "UI.Inventory.HeartName",
                             "UI.Inventory.HeartDescription",
                             "UI.Inventory.CoinMultiplierName",
                             "UI.Inventory.CoinMultiplierDescription",
                             "UI.Inventory.ScoreMultiplierName",
                             "UI.Inventory.ScoreMultiplierDescription",
                             "UI.Inventory.MagnetName",
                             "UI.Inventory.MagnetDescription",
                             "UI.SelectText",
                             "UI.Characters.SelectedText",
                             "UI.SelectedText"}) {
        // Keys must match letter for letter, including "UI.ACH.Master.text", which ends unlike the
        // other title keys.
        EXPECT_TRUE(terms.contains(term)) << term;
    }
}

TEST(TermTableTest, TheGameLoadsItAndSpeaksEachLanguage) {
    PlatformWorld world;
    // Silences only the echo; the lines are still kept for the check at the end.
    world.log.SetEcho(false);
    InstallGame(world);
    Localization& texts = world.Server<Localization>();
    EXPECT_EQ(texts.Languages().size(), 6u);
    // Read before any language is chosen, so it also shows that English is the starting language.
    // That is why the list below has five languages and not six.
    EXPECT_EQ(texts.Translate("UI.Inventory.HeartName"), "Heart");
    const std::vector<std::pair<std::string, std::string>> hearts{
        {"es", "Corazón"}, {"pt", "Coração"}, {"ru", "Сердце"}, {"ja", "ハート"}, {"ko", "하트"}};
    for (const auto& [language, heart] : hearts) {
        // An ASSERT, because after a failed switch the next line would compare the text of the
        // previous language.
        ASSERT_TRUE(texts.SetLanguage(language));
        EXPECT_EQ(texts.Translate("UI.Inventory.HeartName"), heart);
    }
    // Comes last so that it covers loading the table as well as each switch of language.
    EXPECT_FALSE(world.log.Contains("Localization:")) << "no table errors";
}

}  // namespace
