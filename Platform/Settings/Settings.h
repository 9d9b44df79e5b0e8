#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/UserFolders.h"

// The build's settings: where the leaderboard lives, its two codes, the store page opened for
// rating, and how the simulated ad, consent, reward timer and rating services behave. Compiled-in
// defaults talk to a leaderboard service on this machine; a settings file and then the environment
// override them. The codes are secrets: nothing here ever writes or reports them.
//
// A default-constructed Settings holds the defaults, so a world that was never given the loaded
// settings (a test) reads them from world.Server<Settings>().
struct Settings {
    Settings();

    std::string leaderboardUrl;  // http(s) address ending in "/"
    std::string leaderboardPrivateCode;  // used only in add requests
    std::string leaderboardPublicCode;  // used only in read requests
    std::string storePageUrl;
    // "auto": with a leaderboard address on this machine that nothing answers, the game serves it itself;
    // "off": it never does (tests that need no board).
    std::string localLeaderboard = "auto";

    // The simulated services answer the way these say, so every path can be tried on one machine.
    std::string adFill = "fill";  // "fill": ads show; "nofill": none to show; "fail": showing fails
    std::string consent = "required";  // "required" or "notrequired" where this player lives
    std::string consentForm = "available";  // "available" or "unavailable"
    std::string consentError = "none";  // "none", or the step that fails: "update", "load" or "show"
    int luckyChestWaitSeconds = 4 * 60 * 60;  // the reward timer's RewardButton
    int everydayRewardWaitSeconds = 24 * 60 * 60;  // the reward timer's SurpriseButton
    int ratingEventsUntilPrompt = 5;  // custom events before the rating popup may show
    int ratingLaunchesUntilPrompt = 3;  // launches before the rating popup may show

    using Environment = EnvironmentLookup;

    static Settings Defaults();
    // Defaults, then `file` (JSON object; a missing file is fine), then `environment`. A value that cannot
    // be used is reported in `problems` and the one before it stays in force.
    static Settings Load(const std::optional<std::filesystem::path>& file, const Environment& environment,
                         std::vector<std::string>& problems);
    // Defaults, then a settings file's text; `source` names it in the problems.
    static Settings FromText(std::string_view text, const std::string& source, std::vector<std::string>& problems);
    // Load from $XDG_CONFIG_HOME/lanedash/settings.json (default ~/.config) and the process environment.
    static Settings Load(std::vector<std::string>& problems);
    static std::optional<std::filesystem::path> DefaultFile(const Environment& environment);

    // `text` with each code replaced by "***", for log lines and traces of request URLs.
    std::string MaskSecrets(std::string_view text) const;
};

// The environment variables that override the settings file. The two codes keep the names deployments
// already use: the private code is the write code, the public code the read code.
inline constexpr const char* kLeaderboardUrlVariable = "LANEDASH_LEADERBOARD_URL";
inline constexpr const char* kLeaderboardPrivateCodeVariable = "LANEDASH_LEADERBOARD_WRITE_CODE";
inline constexpr const char* kLeaderboardPublicCodeVariable = "LANEDASH_LEADERBOARD_READ_CODE";
inline constexpr const char* kStorePageUrlVariable = "LANEDASH_STORE_PAGE_URL";
inline constexpr const char* kLocalLeaderboardVariable = "LANEDASH_LOCAL_LEADERBOARD";
inline constexpr const char* kAdFillVariable = "LANEDASH_AD_FILL";
inline constexpr const char* kConsentVariable = "LANEDASH_CONSENT";
inline constexpr const char* kConsentFormVariable = "LANEDASH_CONSENT_FORM";
inline constexpr const char* kConsentErrorVariable = "LANEDASH_CONSENT_ERROR";
inline constexpr const char* kLuckyChestWaitVariable = "LANEDASH_LUCKY_CHEST_WAIT_SECONDS";
inline constexpr const char* kEverydayRewardWaitVariable = "LANEDASH_EVERYDAY_REWARD_WAIT_SECONDS";
inline constexpr const char* kRatingEventsVariable = "LANEDASH_RATING_EVENTS";
inline constexpr const char* kRatingLaunchesVariable = "LANEDASH_RATING_LAUNCHES";

// `text` with every occurrence of either code replaced by "***".
std::string MaskLeaderboardCodes(std::string_view text, std::string_view privateCode, std::string_view publicCode);

// A code goes into a URL path as it is, so it may hold only letters, digits, "-" and "_".
bool IsValidLeaderboardCode(std::string_view code);
