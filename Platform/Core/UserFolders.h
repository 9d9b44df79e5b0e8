#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Where a program of ours keeps a user's files, after the XDG base directory rules: the data
// folder holds what is the player's (saved game, scores), the config folder their settings, the
// cache folder what can be made again. A relative XDG_*_HOME is ignored, as the rules say.
enum class UserFolderKind { Data, Config, Cache };

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The process environment, read at each call.
EnvironmentLookup ProcessEnvironment();

// $XDG_DATA_HOME/lanedash (default ~/.local/share/lanedash), $XDG_CONFIG_HOME/lanedash (~/.config)
// or $XDG_CACHE_HOME/lanedash (~/.cache); nullopt when neither the variable nor HOME is usable.
std::optional<std::filesystem::path> UserFolder(UserFolderKind kind, const EnvironmentLookup& environment);
std::optional<std::filesystem::path> UserFolder(UserFolderKind kind);
