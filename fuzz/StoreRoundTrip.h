#pragma once
// What the store targets share: a folder of the run's own, and the property every saved game must
// keep, whatever file the game found.
#include "Platform/Store/Store.h"
#include "fuzz/FuzzInput.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// The folder of the whole run, emptied for each input and removed at exit.
inline const std::filesystem::path& FuzzStoreFolder() {
    struct TemporaryFolder {
        TemporaryFolder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "lanedash-fuzz-store-XXXXXX").string();
            if (!mkdtemp(pattern.data())) FuzzFailure("cannot make a temporary directory");
            path = pattern;
        }
        ~TemporaryFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    };
    static const TemporaryFolder folder;
    return folder.path;
}

inline std::filesystem::path FreshStorePath() {
    std::filesystem::remove_all(FuzzStoreFolder());
    std::filesystem::create_directories(FuzzStoreFolder());
    return FuzzStoreFolder() / "store.db";
}

// Whatever the file held, the game's values reach a file that opens and reads them back.
inline void RequireTheGamesValuesSurviveReopening(const std::filesystem::path& file) {
    const auto quiet = [](StoreLogLevel, const std::string&) {};
    std::vector<StoreEntry> entries;
    {
        Store store(file, quiet, std::chrono::milliseconds(0));
        store.AddInt("PlayCount", 0, 1);
        store.SetInt("Rings", 7);  // a set, which may find another kind under the key
        FUZZ_REQUIRE(store.Commit());
        entries = store.Entries();
    }
    Store reopened(file, quiet, std::chrono::milliseconds(0));
    const std::vector<StoreEntry> again = reopened.Entries();
    FUZZ_REQUIRE(again.size() == entries.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        FUZZ_REQUIRE(again[i].key == entries[i].key && again[i].value == entries[i].value);
    }
}
