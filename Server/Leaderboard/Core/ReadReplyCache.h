#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

// Replies to reads of the board in memory, formatted once per version of the board and then shared by
// every connection that asks, until the board changes. Safe to use from many threads.
class ReadReplyCache {
public:
    using Text = std::shared_ptr<const std::string>;

    // Null when this read of this version of the board has not been kept.
    Text Find(std::uint64_t boardVersion, int offset, int count) const;
    // Keeps `reply`, made from the board at `boardVersion` or later; a newer version drops the older ones.
    void Keep(std::uint64_t boardVersion, int offset, int count, Text reply);

private:
    mutable std::mutex lock;
    std::uint64_t version = 0;
    std::map<std::pair<int, int>, Text> replies;  // by offset and count
};
