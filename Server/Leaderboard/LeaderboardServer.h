#pragma once
#include "Server/Leaderboard/AccessLog.h"
#include "Server/Leaderboard/HttpFront.h"
#include "Server/Leaderboard/LeaderboardOptions.h"
#include "Server/Leaderboard/LeaderboardRequest.h"
#include "Server/Leaderboard/LeaderboardStore.h"
#include "Server/Leaderboard/ReadReplyCache.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>

// The leaderboard web service: the wire format over an event-driven HTTP front, scores in a
// LeaderboardStore. One access log line per request (time, method, target with the codes masked and
// anything unprintable escaped, status, handling time), handed to the sink in batches.
class LeaderboardServer {
public:
    using AccessLogSink = AccessLog::Sink;

    // Opens the database; throws std::runtime_error when it cannot.
    LeaderboardServer(LeaderboardOptions options, AccessLogSink accessLog);
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Listens and serves on threads of its own; throws std::runtime_error when the address is taken.
    void Start();
    // Finishes the replies under way and closes the port. Also done by the destructor.
    void Stop();
    int Port() const { return port; }

    // Hands what the access log holds to its sink now.
    void FlushAccessLog() { accessLog.Flush(); }
    // A line for the operator when acknowledged scores could be lost in a crash; empty when they cannot.
    std::string DurabilityWarning() const { return store.DurabilityWarning(); }

private:
    void Handle(const HttpRequest& request, HttpFront::Reply reply);
    // The reply, or the add to store before there is one.
    std::variant<HttpReply, AddScoreRequest> Answer(const HttpRequest& request);
    // The text of a read; the same for every read of the board in memory until it changes.
    ReadReplyCache::Text ReadReply(int offset, int count);
    void WriteAccessLog(std::string_view method, std::string_view target, int status,
                        std::chrono::steady_clock::time_point started);

    LeaderboardOptions options;
    LeaderboardCodes codes;
    // Declared before the store so that it outlives it: the store's last answers go out through it.
    std::unique_ptr<HttpFront> front;
    AccessLog accessLog;
    LeaderboardStore store;
    ReadReplyCache readReplies;
    int port = 0;
};
