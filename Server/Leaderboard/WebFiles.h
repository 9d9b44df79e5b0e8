#pragma once
#include "Server/Leaderboard/Core/HttpMessage.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// The game's web page served from a folder: GET and HEAD of the files under it, with their types,
// gzip for clients that take it, and ETags so that a reload fetches only what changed. Files are read
// when first asked for and again when they change on disk, so a page rebuilt under a running service
// is served new. Safe to call from many threads.
class WebFiles {
public:
    // Throws std::runtime_error when `folder` is not a readable folder.
    explicit WebFiles(const std::filesystem::path& folder);

    HttpReply Answer(const HttpRequest& request);

private:
    // One file as last read, with its gzipped form when that is smaller.
    struct Loaded {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::shared_ptr<const std::string> plain;
        std::shared_ptr<const std::string> gzipped;  // null when gzip would not make it smaller
        std::string etag;  // of the plain form; the gzipped one's ends in "-gzip"
    };

    // The file if it is one anyone may fetch: under the folder once every link is followed.
    std::optional<std::filesystem::path> Resolve(std::string_view target) const;
    std::shared_ptr<const Loaded> Load(const std::filesystem::path& file);

    const std::filesystem::path root;  // canonical
    std::mutex lock;
    std::map<std::filesystem::path, std::shared_ptr<const Loaded>> loaded;
};
