#pragma once
#include <filesystem>

// $XDG_DATA_HOME/lanedash/store.db, or ~/.local/share/lanedash/store.db.
std::filesystem::path DefaultStorePath();
