#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The build's settings: where the leaderboard lives, its two codes and the store page opened for
// rating. Compiled-in defaults talk to a leaderboard service on this machine; a settings file and then
// the environment override them. The codes are secrets: nothing here ever writes or reports them.
struct Settings {
    std::string leaderboardUrl;        // http(s) address ending in "/"
    std::string leaderboardWriteCode;  // used only in add requests
    std::string leaderboardReadCode;   // used only in read requests
    std::string storePageUrl;

    using Environment = std::function<std::optional<std::string>(const char* name)>;

    static Settings Defaults();
    // Defaults, then `file` (JSON object; a missing file is fine), then `environment`. A value that cannot
    // be used is reported in `problems` and the one before it stays in force.
    static Settings Load(const std::optional<std::filesystem::path>& file, const Environment& environment,
                         std::vector<std::string>& problems);
    // Load from $XDG_CONFIG_HOME/lanedash/settings.json (default ~/.config) and the process environment.
    static Settings Load(std::vector<std::string>& problems);
    static std::optional<std::filesystem::path> DefaultFile(const Environment& environment);
    static Environment ProcessEnvironment();

    // `text` with each code replaced by "***", for log lines and traces of request URLs.
    std::string MaskSecrets(std::string_view text) const;
};

// The environment variables that override the settings file.
inline constexpr const char* kLeaderboardUrlVariable = "LANEDASH_LEADERBOARD_URL";
inline constexpr const char* kLeaderboardWriteCodeVariable = "LANEDASH_LEADERBOARD_WRITE_CODE";
inline constexpr const char* kLeaderboardReadCodeVariable = "LANEDASH_LEADERBOARD_READ_CODE";
inline constexpr const char* kStorePageUrlVariable = "LANEDASH_STORE_PAGE_URL";

// `text` with every occurrence of either code replaced by "***".
std::string MaskLeaderboardCodes(std::string_view text, std::string_view writeCode, std::string_view readCode);

// A code goes into a URL path as it is, so it may hold only letters, digits, "-" and "_".
bool IsValidLeaderboardCode(std::string_view code);
