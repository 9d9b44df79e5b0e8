/*
 * Chooses a user's folder from two candidates in turn: the kind's own variable, then a fixed
 * subfolder of HOME. The environment comes in as a function, so a caller can supply its own
 * values. Paths are only put together here; no folder is created or looked for.
 */
#include "Platform/Core/UserFolders.h"

#include <cstdlib>

namespace {

struct FolderRule {
    const char* variable;
    const char* underHome;
};

FolderRule RuleFor(UserFolderKind kind) {
    switch (kind) {
        case UserFolderKind::Data: return {"XDG_DATA_HOME", ".local/share"};
        case UserFolderKind::Config: return {"XDG_CONFIG_HOME", ".config"};
        case UserFolderKind::Cache: return {"XDG_CACHE_HOME", ".cache"};
    }
    // Reached only by a value outside the enumerators, which is treated as Data.
    return {"XDG_DATA_HOME", ".local/share"};
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

std::optional<std::filesystem::path> UserFolder(UserFolderKind kind, const EnvironmentLookup& environment) {
    const FolderRule rule = RuleFor(kind);
    // A variable set to nothing gives an empty path, which is not absolute, so HOME is tried next.
    if (const auto base = environment(rule.variable); base && std::filesystem::path(*base).is_absolute()) {
        return std::filesystem::path(*base) / "lanedash";
    }
    if (const auto home = environment("HOME"); home && std::filesystem::path(*home).is_absolute()) {
        return std::filesystem::path(*home) / rule.underHome / "lanedash";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> UserFolder(UserFolderKind kind) { return UserFolder(kind, ProcessEnvironment()); }
