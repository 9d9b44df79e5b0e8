#include "Assets/ContentDirectory.h"

#include <cstdlib>

std::filesystem::path ContentDirectory() {
    const char* overridden = std::getenv("LANEDASH_CONTENT_DIR");
    return overridden && *overridden ? std::filesystem::path(overridden) : std::filesystem::path(LANEDASH_CONTENT_DIR);
}
