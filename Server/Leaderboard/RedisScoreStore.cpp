#include "Server/Leaderboard/RedisScoreStore.h"

#include "Platform/Core/ParseNumber.h"

#include <hiredis/hiredis.h>
#include <poll.h>

#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>

namespace {

constexpr const char* kBoardKey = "lanedash:board";
constexpr const char* kTiesKey = "lanedash:ties";  // game score -> how many names have reached it
constexpr const char* kChangedChannel = "lanedash:board:changed";
constexpr double kTieSlots = 4194304;  // 2^22: a game score's slots in the set's score
// A request must be answered within the service's request time (5 s), also when Redis has stopped
// answering: a command's wait, a new connection and the command once more on it fit in it.
constexpr auto kConnectTime = std::chrono::milliseconds(1000);
constexpr auto kAnswerTime = std::chrono::milliseconds(1500);
constexpr auto kWatchPoll = std::chrono::milliseconds(200);
constexpr auto kReconnectPause = std::chrono::seconds(1);

// ARGV: name, score, this service's notice, how many entries the services keep in memory.
// Returns the name's new rank from 0, or -1 when the score did not beat the stored one.
constexpr const char* kAddScript = R"lua(
local board, ties, channel = KEYS[1], KEYS[2], KEYS[3]
local name, score, notice, watched = ARGV[1], tonumber(ARGV[2]), ARGV[3], tonumber(ARGV[4])
local slots = 4194304
local function setScore(game, tie) return string.format('%.0f', game * slots + tie) end
local current = redis.call('ZSCORE', board, name)
local previous = nil
if current then
  previous = math.floor(tonumber(current) / slots)
  if previous >= score then return -1 end
end
local reached = redis.call('HINCRBY', ties, ARGV[2], 1)
redis.call('ZADD', board, 'GT', setScore(score, math.max(slots - reached, 0)), name)
if previous and redis.call('ZCOUNT', board, setScore(previous, 0), setScore(previous, slots - 1)) == 0 then
  redis.call('HDEL', ties, string.format('%d', previous))
end
local rank = redis.call('ZREVRANK', board, name)
if rank < watched then redis.call('PUBLISH', channel, notice) end
return rank
)lua";

struct ReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

struct ContextDeleter {
    void operator()(redisContext* context) const { redisFree(context); }
};

RedisScoreStore::Address ParseAddress(const std::string& text) {
    const std::string_view scheme = "redis://";
    const auto fail = [&text]() -> RedisScoreStore::Address {
        throw std::runtime_error("a Redis address is redis://host[:port][/database], not " + text);
    };
    std::string_view rest = std::string_view(text).substr(scheme.size());
    RedisScoreStore::Address address;
    if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
        const std::optional<int> database = ParseNumber<int>(rest.substr(slash + 1));
        if (!database || *database < 0) return fail();
        address.database = *database;
        rest = rest.substr(0, slash);
    }
    if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        const std::optional<int> port = ParseNumber<int>(rest.substr(colon + 1));
        if (!port || *port < 1 || *port > 65535) return fail();
        address.port = *port;
        rest = rest.substr(0, colon);
    }
    if (rest.empty()) return fail();
    address.host = std::string(rest);
    return address;
}

// Identifies this service in the notices it publishes, so that its watcher can tell them from
// those of others.
std::string RandomNotice() {
    std::random_device random;
    return std::to_string(random()) + "-" + std::to_string(random());
}

std::string Text(const redisReply* reply) { return std::string(reply->str, reply->len); }

int GameScore(const redisReply* setScore) {
    // Rounds down rather than towards zero, which matters below zero: game score -1 in its first
    // slot is stored as -4194304 + 4194303 = -1, and the division gives a tiny negative number
    // that must become -1, not 0.
    const double value = std::strtod(Text(setScore).c_str(), nullptr);
    return static_cast<int>(std::floor(value / kTieSlots));
}

}  // namespace

// One connection to Redis, used by one thread at a time. Any failure throws; a connection that failed
// is dropped and the next use makes a new one.
class RedisScoreStore::Connection {
public:
    explicit Connection(const Address& address) : address(address) {
        context.reset(redisConnectWithTimeout(address.host.c_str(), address.port, TimeValue(kConnectTime)));
        if (!context || context->err) Fail("cannot connect to");
        // A Redis that stops answering fails the request under way instead of holding the writer for ever.
        if (redisSetTimeout(context.get(), TimeValue(kAnswerTime)) != REDIS_OK) Fail("cannot set a time-out with");
        if (address.database != 0) Command({"SELECT", std::to_string(address.database)});
    }

    Reply Command(const std::vector<std::string>& arguments) {
        Append(arguments);
        return NextReply();
    }

    // Only queues the command; it is sent when a reply is asked for. Each Append needs its own
    // NextReply, or later replies would be matched to the wrong commands. Passing lengths keeps
    // names with spaces or zero bytes whole.
    void Append(const std::vector<std::string>& arguments) {
        std::vector<const char*> pointers;
        std::vector<std::size_t> lengths;
        for (const std::string& argument : arguments) {
            pointers.push_back(argument.data());
            lengths.push_back(argument.size());
        }
        if (redisAppendCommandArgv(context.get(), static_cast<int>(arguments.size()), pointers.data(),
                                   lengths.data()) != REDIS_OK) {
            Fail("cannot send to");
        }
    }

    // The next reply; an error reply is thrown.
    Reply NextReply() {
        void* raw = nullptr;
        if (redisGetReply(context.get(), &raw) != REDIS_OK) Fail("lost the connection to");
        Reply reply(static_cast<redisReply*>(raw));
        if (reply->type == REDIS_REPLY_ERROR) {
            throw std::runtime_error("Redis at " + Where() + " refused a command: " + Text(reply.get()));
        }
        return reply;
    }

    // A reply that arrives within `wait`, or null.
    Reply Poll(std::chrono::milliseconds wait) {
        void* raw = nullptr;
        // Looks in the reader first, because a notice that came in with an earlier read no longer
        // makes the socket readable.
        if (redisGetReplyFromReader(context.get(), &raw) != REDIS_OK) Fail("lost the connection to");
        if (!raw) {
            pollfd ready{context->fd, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return nullptr;
            if (redisBufferRead(context.get()) != REDIS_OK) Fail("lost the connection to");
            // One read may bring just part of a notice. Then this stays null, and a later call
            // completes it.
            if (redisGetReplyFromReader(context.get(), &raw) != REDIS_OK) Fail("lost the connection to");
        }
        return Reply(static_cast<redisReply*>(raw));
    }

    std::string Where() const { return address.host + ":" + std::to_string(address.port); }

private:
    static timeval TimeValue(std::chrono::milliseconds wait) {
        return timeval{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
    }

    [[noreturn]] void Fail(const std::string& what) const {
        const std::string reason = context ? context->errstr : "out of memory";
        throw std::runtime_error(what + " Redis at " + Where() + ": " + reason);
    }

    Address address;
    std::unique_ptr<redisContext, ContextDeleter> context;
};

namespace {

// What `use` returns on `connection`, made first when there is none; dropped when it fails. A
// connection made earlier is tried once more on a new one: after a restart of Redis the old one
// fails at its first use. Both uses are safe to repeat (an add already stored raises nothing).
template <typename Use>
auto WithConnection(std::unique_ptr<RedisScoreStore::Connection>& connection, const RedisScoreStore::Address& address,
                    Use use) {
    const bool madeEarlier = connection != nullptr;
    if (!connection) connection = std::make_unique<RedisScoreStore::Connection>(address);
    try {
        return use(*connection);
    } catch (const std::runtime_error&) {
        connection.reset();
        if (!madeEarlier) throw;
    }
    connection = std::make_unique<RedisScoreStore::Connection>(address);
    try {
        return use(*connection);
    } catch (...) {
        connection.reset();
        throw;
    }
}

// Empty only if both settings were read and are as advised. A Redis that refuses CONFIG gives a
// warning instead of an exception, so the service can still start.
std::string PersistenceWarning(RedisScoreStore::Connection& connection) {
    const std::string advice = "run it with appendonly yes and appendfsync always, or acknowledged scores can be lost";
    try {
        const Reply appendOnly = connection.Command({"CONFIG", "GET", "appendonly"});
        const Reply appendFsync = connection.Command({"CONFIG", "GET", "appendfsync"});
        const auto value = [](const Reply& reply) {
            return reply->type == REDIS_REPLY_ARRAY && reply->elements == 2 ? Text(reply->element[1]) : "";
        };
        if (value(appendOnly) == "yes" && value(appendFsync) == "always") return {};
        return "Redis at " + connection.Where() + " does not write every change to disk before answering: " + advice;
    } catch (const std::runtime_error&) {
        return "cannot read the persistence settings of Redis at " + connection.Where() + ": " + advice;
    }
}

}  // namespace

RedisScoreStore::RedisScoreStore(const std::string& text)
    : address(ParseAddress(text)), instance(RandomNotice()), writer(std::make_unique<Connection>(address)) {
    durabilityWarning = PersistenceWarning(*writer);
}

RedisScoreStore::~RedisScoreStore() { StopWatching(); }

std::vector<bool> RedisScoreStore::AddAll(const std::vector<ScoreToAdd>& adds) {
    int tries = 0;
    return WithConnection(writer, address, [&](Connection& connection) {
        try {
            std::vector<bool> raised = AddBatch(connection, adds);
            // A first try may have stored some of the batch before it failed; the second then sees
            // them as not raised. Count each as raised, so the board is looked at again.
            if (++tries > 1) raised.assign(adds.size(), true);
            return raised;
        } catch (...) {
            ++tries;
            scriptHash.clear();  // a Redis that restarted has forgotten the script: the next try loads it again
            throw;
        }
    });
}

std::vector<bool> RedisScoreStore::AddBatch(Connection& connection, const std::vector<ScoreToAdd>& adds) {
    // One round trip for the whole batch; the script is sent once per connection, then named by its hash.
    if (scriptHash.empty()) scriptHash = Text(connection.Command({"SCRIPT", "LOAD", kAddScript}).get());
    const std::string watched = std::to_string(watchedCount);
    for (const ScoreToAdd& add : adds) {
        connection.Append({"EVALSHA", scriptHash, "3", kBoardKey, kTiesKey, kChangedChannel, add.name,
                           std::to_string(add.score), instance, watched});
    }
    std::vector<bool> raised;
    std::exception_ptr failure;
    for (std::size_t i = 0; i < adds.size(); ++i) {
        try {
            raised.push_back(connection.NextReply()->integer >= 0);
        } catch (const std::runtime_error&) {
            if (!failure) failure = std::current_exception();  // read every reply before giving up
        }
    }
    if (failure) std::rethrow_exception(failure);
    return raised;
}

std::vector<LeaderboardEntry> RedisScoreStore::Top(int offset, int count) {
    const std::lock_guard lock(readerLock);
    return WithConnection(reader, address, [&](Connection& connection) {
        // The end rank is inclusive: offset 100 and count 10 ask for ranks 100 to 109. The reply
        // is a flat list of name, score, name, score.
        const Reply reply = connection.Command(
            {"ZREVRANGE", kBoardKey, std::to_string(offset), std::to_string(offset + count - 1), "WITHSCORES"});
        std::vector<LeaderboardEntry> entries;
        for (std::size_t i = 0; i + 1 < reply->elements; i += 2) {
            entries.push_back({Text(reply->element[i]), GameScore(reply->element[i + 1])});
        }
        return entries;
    });
}

// The old watcher is joined before the fields it reads are replaced. AddAll reads the count
// without a lock, so a watch has to be set up before adds begin.
void RedisScoreStore::WatchOthers(int count, std::function<void()> givenChanged) {
    StopWatching();
    if (!givenChanged) return;
    watchedCount = count;
    changed = std::move(givenChanged);
    watching = true;
    watcher = std::thread([this] { Watch(); });
}

void RedisScoreStore::Watch() {
    while (watching) {
        try {
            // Needs its own connection, as a subscribed one only receives notices. Subscribing
            // before the first callback leaves no gap in which a change could go unseen.
            Connection subscriber(address);
            subscriber.Command({"SUBSCRIBE", kChangedChannel});
            changed();  // whatever changed while nobody was listening
            while (watching) {
                const Reply notice = subscriber.Poll(kWatchPoll);
                // A published notice arrives as its kind, the channel and the text. Our own are
                // skipped because the writer thread already rebuilds after its batches.
                if (notice && notice->type == REDIS_REPLY_ARRAY && notice->elements == 3 &&
                    Text(notice->element[2]) != instance) {
                    changed();
                }
            }
        } catch (const std::runtime_error&) {
            const auto resume = std::chrono::steady_clock::now() + kReconnectPause;
            while (watching && std::chrono::steady_clock::now() < resume) std::this_thread::sleep_for(kWatchPoll);
        }
    }
}

// Does nothing without a watcher, so it can be called repeatedly. It must not be called from the
// callback, where the watcher would join itself.
void RedisScoreStore::StopWatching() {
    watching = false;
    if (watcher.joinable()) watcher.join();
}
