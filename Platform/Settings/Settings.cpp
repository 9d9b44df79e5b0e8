#include "Platform/Settings/Settings.h"

#include "Platform/Core/TextFile.h"

#include "Platform/Core/ParseNumber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <variant>

namespace {

// Out of the box the game and `lanedash-leaderboard` agree on these. The codes are for a service on this
// machine only: the service refuses them when it listens beyond loopback.
constexpr const char* kDefaultLeaderboardUrl = "http://127.0.0.1:8765/lb/";
constexpr const char* kDefaultPrivateCode = "local-lanedash-write-code-not-for-servers-01";
constexpr const char* kDefaultPublicCode = "10ca1ead0000000000000001";
constexpr const char* kDefaultStorePageUrl = "https://store.lanedash.example/lanedash";

// An address goes into request lines and to the system as it stands: printable ASCII only, so no
// line break, tab or other byte can split or extend it.
bool IsPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

bool IsHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
}

bool IsPort(std::string_view port) {
    const std::optional<int> number = port.size() <= 5 ? ParseNumber<int>(port) : std::nullopt;
    return number && *number >= 1 && *number <= 65535 && port.front() != '-';
}

// http(s)://host[:port]/path/ with a plain host name or address and a path that ends in "/".
bool IsValidLeaderboardUrl(std::string_view url) {
    if (!IsPrintableAscii(url)) return false;
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = url.substr(schemeEnd + 3);
    const std::size_t pathStart = rest.find('/');
    if (pathStart == std::string_view::npos) return false;
    const std::string_view authority = rest.substr(0, pathStart);
    const std::size_t colon = authority.find(':');
    const bool hostOk = IsHostName(authority.substr(0, colon));
    const bool portOk = colon == std::string_view::npos || IsPort(authority.substr(colon + 1));
    return hostOk && portOk && url.back() == '/' && url.find_first_of("?#") == std::string_view::npos;
}

// scheme:rest, the scheme made of letters, digits, "+", "-" and "."; which schemes the system may
// open is the opener's to say.
bool IsValidStorePageUrl(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (!IsPrintableAscii(url) || colon == std::string_view::npos || colon == 0 || colon + 1 == url.size())
        return false;
    return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
               c == '.';
    });
}

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}
bool IsLocalLeaderboard(std::string_view value) { return IsOneOf(value, {"auto", "off"}); }
bool IsAdFill(std::string_view value) { return IsOneOf(value, {"fill", "nofill", "fail"}); }
bool IsConsent(std::string_view value) { return IsOneOf(value, {"required", "notrequired"}); }
bool IsConsentForm(std::string_view value) { return IsOneOf(value, {"available", "unavailable"}); }
bool IsConsentError(std::string_view value) { return IsOneOf(value, {"none", "update", "load", "show"}); }

using TextMember = std::string Settings::*;
using NumberMember = int Settings::*;

struct Field {
    const char* key;  // in the settings file
    const char* variable;
    std::variant<TextMember, NumberMember> member;
    bool secret;
    bool (*isValid)(std::string_view);  // text fields only; numbers must be whole and at least 0
    const char* expected;  // what a valid value looks like, for the problem text
};

constexpr const char* kWholeNumber = "a whole number of at least 0";

const std::vector<Field>& Fields() {
    static const std::vector<Field> fields{
        {"leaderboardUrl", kLeaderboardUrlVariable, &Settings::leaderboardUrl, false, IsValidLeaderboardUrl,
         "an http:// or https:// address whose path ends in \"/\""},
        // The files' key names for the two codes stay as deployments wrote them.
        {"leaderboardWriteCode", kLeaderboardPrivateCodeVariable, &Settings::leaderboardPrivateCode, true,
         IsValidLeaderboardCode, "letters, digits, \"-\" and \"_\""},
        {"leaderboardReadCode", kLeaderboardPublicCodeVariable, &Settings::leaderboardPublicCode, true,
         IsValidLeaderboardCode, "letters, digits, \"-\" and \"_\""},
        {"storePageUrl", kStorePageUrlVariable, &Settings::storePageUrl, false, IsValidStorePageUrl, "a web address"},
        {"localLeaderboard", kLocalLeaderboardVariable, &Settings::localLeaderboard, false, IsLocalLeaderboard,
         "\"auto\" or \"off\""},
        {"adFill", kAdFillVariable, &Settings::adFill, false, IsAdFill, "\"fill\", \"nofill\" or \"fail\""},
        {"consent", kConsentVariable, &Settings::consent, false, IsConsent, "\"required\" or \"notrequired\""},
        {"consentForm", kConsentFormVariable, &Settings::consentForm, false, IsConsentForm,
         "\"available\" or \"unavailable\""},
        {"consentError", kConsentErrorVariable, &Settings::consentError, false, IsConsentError,
         "\"none\", \"update\", \"load\" or \"show\""},
        {"luckyChestWaitSeconds", kLuckyChestWaitVariable, &Settings::luckyChestWaitSeconds, false, nullptr,
         kWholeNumber},
        {"everydayRewardWaitSeconds", kEverydayRewardWaitVariable, &Settings::everydayRewardWaitSeconds, false, nullptr,
         kWholeNumber},
        {"ratingEventsUntilPrompt", kRatingEventsVariable, &Settings::ratingEventsUntilPrompt, false, nullptr,
         kWholeNumber},
        {"ratingLaunchesUntilPrompt", kRatingLaunchesVariable, &Settings::ratingLaunchesUntilPrompt, false, nullptr,
         kWholeNumber},
    };
    return fields;
}

// A value as a problem line shows it: JSON-quoted, ASCII only, so a line break or a stray byte in
// it can never split the line or forge another.
std::string Shown(const std::string& value) {
    return nlohmann::json(value).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

void Report(const Field& field, const std::string& shown, const std::string& source,
            std::vector<std::string>& problems) {
    std::string problem = source + ": " + field.key + " must be " + field.expected;
    if (!field.secret) problem += " (got " + shown + ")";
    problems.push_back(problem + "; keeping the previous value");
}

std::optional<int> WholeNumber(std::string_view text) {
    const std::optional<int> value = ParseNumber<int>(text);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

// Sets the field when the value is usable; otherwise reports it, never quoting a secret.
void Apply(Settings& settings, const Field& field, const std::string& value, const std::string& source,
           std::vector<std::string>& problems) {
    if (const auto* text = std::get_if<TextMember>(&field.member)) {
        if (field.isValid(value))
            settings.*(*text) = value;
        else
            Report(field, Shown(value), source, problems);
    } else if (const std::optional<int> number = WholeNumber(value)) {
        settings.*std::get<NumberMember>(field.member) = *number;
    } else {
        Report(field, Shown(value), source, problems);
    }
}

void ApplyJson(Settings& settings, const Field& field, const nlohmann::json& value, const std::string& source,
               std::vector<std::string>& problems) {
    if (std::holds_alternative<TextMember>(field.member)) {
        if (value.is_string())
            Apply(settings, field, value.get<std::string>(), source, problems);
        else
            Report(field, value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace), source, problems);
        return;
    }
    if (value.is_number_integer() && value.get<long long>() >= 0 &&
        value.get<long long>() <= std::numeric_limits<int>::max()) {
        settings.*std::get<NumberMember>(field.member) = value.get<int>();
    } else {
        Report(field, value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace), source, problems);
    }
}

// Finds the first number too large for a double, which the JSON reader refuses outright.
class OverflowFinder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        if (error.id == 406) found = Overflow{position, token};
        return false;
    }

    struct Overflow {
        std::size_t position;  // just after the number
        std::string token;
    };
    std::optional<Overflow> found;
};

// Each number too large for a double is read as the text it is, so that its field reports it like
// any other bad value and the rest of the file still counts.
std::string QuoteOverflowingNumbers(std::string text) {
    std::size_t searchedTo = 0;
    while (true) {
        OverflowFinder finder;
        nlohmann::json::sax_parse(text, &finder);
        if (!finder.found || finder.found->position < searchedTo) return text;
        const std::size_t begin = text.rfind(finder.found->token, finder.found->position);
        if (begin == std::string::npos) return text;
        // Single characters: the string overload's inlined copy trips GCC 12's -Wrestrict.
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(begin + finder.found->token.size()), '"');
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(begin), '"');
        searchedTo = finder.found->position + 2;
    }
}

void ApplyText(Settings& settings, std::string_view text, const std::string& source,
               std::vector<std::string>& problems) {
    // The parser's own message quotes the text near the fault, which may be a code: give the place only.
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(QuoteOverflowingNumbers(std::string(text)));
    } catch (const nlohmann::json::parse_error& parseError) {
        problems.push_back(source + ": not valid JSON (at byte " + std::to_string(parseError.byte) + ")");
        return;
    } catch (const nlohmann::json::exception&) {
        problems.push_back(source + ": not valid JSON");
        return;
    }
    if (!document.is_object()) {
        problems.push_back(source + ": must hold one JSON object");
        return;
    }
    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        const auto& fields = Fields();
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return key == f.key; });
        if (field == fields.end()) {
            problems.push_back(source + ": unknown setting " + Shown(key));
        } else {
            ApplyJson(settings, *field, value, source, problems);
        }
    }
}

void ApplyFile(Settings& settings, const std::filesystem::path& file, std::vector<std::string>& problems) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    const std::string source = "settings file " + file.string();
    const std::optional<std::string> contents = ReadTextFile(file);
    if (!contents) {
        problems.push_back(source + ": cannot be read");
        return;
    }
    ApplyText(settings, *contents, source, problems);
}

void ApplyEnvironment(Settings& settings, const Settings::Environment& environment,
                      std::vector<std::string>& problems) {
    for (const Field& field : Fields()) {
        const std::optional<std::string> value = environment(field.variable);
        // An empty variable counts as unset, as in `LANEDASH_LEADERBOARD_URL= lanedash`.
        if (value && !value->empty()) Apply(settings, field, *value, field.variable, problems);
    }
}

void ReplaceAll(std::string& text, std::string_view secret) {
    if (secret.empty()) return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
    }
}

}  // namespace

bool IsValidLeaderboardCode(std::string_view code) {
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

Settings::Settings()
    : leaderboardUrl(kDefaultLeaderboardUrl),
      leaderboardPrivateCode(kDefaultPrivateCode),
      leaderboardPublicCode(kDefaultPublicCode),
      storePageUrl(kDefaultStorePageUrl) {}

Settings Settings::Defaults() { return Settings(); }

Settings Settings::Load(const std::optional<std::filesystem::path>& file, const Environment& environment,
                        std::vector<std::string>& problems) {
    Settings settings = Defaults();
    if (file) ApplyFile(settings, *file, problems);
    ApplyEnvironment(settings, environment, problems);
    return settings;
}

Settings Settings::FromText(std::string_view text, const std::string& source, std::vector<std::string>& problems) {
    Settings settings = Defaults();
    ApplyText(settings, text, source, problems);
    return settings;
}

Settings Settings::Load(std::vector<std::string>& problems) {
    const Environment environment = ProcessEnvironment();
    return Load(DefaultFile(environment), environment, problems);
}

std::optional<std::filesystem::path> Settings::DefaultFile(const Environment& environment) {
    const auto folder = UserFolder(UserFolderKind::Config, environment);
    if (!folder) return std::nullopt;
    return *folder / "settings.json";
}

std::string Settings::MaskSecrets(std::string_view text) const {
    return MaskLeaderboardCodes(text, leaderboardPrivateCode, leaderboardPublicCode);
}

std::string MaskLeaderboardCodes(std::string_view text, std::string_view privateCode, std::string_view publicCode) {
    std::string masked(text);
    // The longer code first, so one code that holds the other is masked whole.
    const bool privateFirst = privateCode.size() >= publicCode.size();
    ReplaceAll(masked, privateFirst ? privateCode : publicCode);
    ReplaceAll(masked, privateFirst ? publicCode : privateCode);
    return masked;
}
