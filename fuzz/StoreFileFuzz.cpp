/*
 * Opens a store on a file of arbitrary bytes, changes one value, commits, and checks that a second
 * store on the same file reads back the same entries in the same order.
 */
#include "Platform/Store/Store.h"
#include "fuzz/FuzzInput.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One folder of its own for the whole run, removed at exit.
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

const std::filesystem::path& Folder() {
    // Built on the first call and destroyed at normal exit, which removes the folder.
    static const TemporaryFolder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Folder() / "store.db";
    // Clearing the whole folder, not just the file, keeps anything left beside it from reaching
    // the next input.
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the store opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const auto quiet = [](StoreLogLevel, const std::string&) {};
    std::vector<StoreEntry> entries;
    {
        // The enclosing block destroys this store before the file is opened again.
        Store store(file, quiet, std::chrono::milliseconds(0));
        store.SetInt("PlayCount", store.GetInt("PlayCount", 0) + 1);
        FUZZ_REQUIRE(store.Commit());
        entries = store.Entries();
    }
    // Whatever the file held, the game's values reach a file that opens and reads them back.
    Store reopened(file, quiet, std::chrono::milliseconds(0));
    const std::vector<StoreEntry> again = reopened.Entries();
    // Equal sizes make the indexing below valid for both lists.
    FUZZ_REQUIRE(again.size() == entries.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        FUZZ_REQUIRE(again[i].key == entries[i].key && again[i].value == entries[i].value);
    }
    return 0;
}
