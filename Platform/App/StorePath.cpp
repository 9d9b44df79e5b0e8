#include "Platform/App/StorePath.h"

#include "Platform/Core/UserFolders.h"

std::filesystem::path DefaultStorePath() {
    // Without a home folder the saved game stays where the game was started from.
    return UserFolder(UserFolderKind::Data).value_or(".") / "store.db";
}
