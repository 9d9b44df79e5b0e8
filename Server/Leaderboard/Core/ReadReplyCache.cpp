#include "Server/Leaderboard/Core/ReadReplyCache.h"

namespace {

// Clients read a few pages of the board; an odd mix of offsets and counts only makes the cache start over.
constexpr std::size_t kMostKeptReads = 32;

}  // namespace

ReadReplyCache::Text ReadReplyCache::Find(std::uint64_t boardVersion, int offset, int count) const {
    const std::lock_guard guard(lock);
    if (boardVersion != version) return nullptr;
    const auto found = replies.find({offset, count});
    return found == replies.end() ? nullptr : found->second;
}

void ReadReplyCache::Keep(std::uint64_t boardVersion, int offset, int count, Text reply) {
    const std::lock_guard guard(lock);
    if (boardVersion < version) return;
    if (boardVersion > version || replies.size() >= kMostKeptReads) {
        replies.clear();
        version = boardVersion;
    }
    replies[{offset, count}] = std::move(reply);
}
