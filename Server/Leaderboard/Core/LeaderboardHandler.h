#pragma once
#include "Server/Leaderboard/Core/AccessLog.h"
#include "Server/Leaderboard/Core/HttpMessage.h"
#include "Server/Leaderboard/Core/LeaderboardRequest.h"
#include "Server/Leaderboard/Core/LeaderboardStore.h"
#include "Server/Leaderboard/Core/ReadReplyCache.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

// The wire format's answers, whatever HTTP front the requests come through: scores in a
// LeaderboardStore, and one access log line per request (time, method, target with the codes masked
// and anything unprintable escaped, status, handling time), handed to the sink in batches.
class LeaderboardHandler {
public:
    using Respond = std::function<void(HttpReply reply)>;
    // Answers, at once, the requests for anything outside /lb/ (the service's web page); logged alike.
    using OtherTargets = std::function<HttpReply(const HttpRequest& request)>;

    // Reads the board from `scores` at once; throws std::runtime_error when it cannot.
    LeaderboardHandler(LeaderboardCodes codes, std::unique_ptr<ScoreStore> scores, AccessLog::Sink accessLogSink,
                       OtherTargets otherTargets = nullptr);

    // Answers `request` through `respond` once: at once, or for an add from the store's writer thread
    // once the score is durable. `respond` is taken as it is, so that a read costs no allocation; only
    // an add keeps it.
    template <typename Reply>
    void Handle(const HttpRequest& request, Reply respond);

    // Hands what the access log holds to its sink now.
    void FlushAccessLog() { accessLog.Flush(); }
    // A line for the operator when acknowledged scores could be lost in a crash; empty when they cannot.
    std::string DurabilityWarning() const { return store.DurabilityWarning(); }

private:
    // The reply, or the add to store before there is one.
    std::variant<HttpReply, AddScoreRequest> Answer(const HttpRequest& request);
    void AnswerOnceStored(const AddScoreRequest& add, const HttpRequest& request,
                          std::chrono::steady_clock::time_point started, Respond respond);
    // The text of a read; the same for every read of the board in memory until it changes.
    ReadReplyCache::Text ReadReply(int offset, int count);
    void WriteAccessLog(std::string_view method, std::string_view target, int status,
                        std::chrono::steady_clock::time_point started);

    LeaderboardCodes codes;
    OtherTargets otherTargets;
    // Declared before the store so that it outlives it: the store's last answers are logged.
    AccessLog accessLog;
    LeaderboardStore store;
    ReadReplyCache readReplies;
};

template <typename Reply>
void LeaderboardHandler::Handle(const HttpRequest& request, Reply respond) {
    const auto started = std::chrono::steady_clock::now();
    std::variant<HttpReply, AddScoreRequest> answer = Answer(request);
    if (auto* now = std::get_if<HttpReply>(&answer)) {
        // Every reply is logged before it goes out, so a client that has its reply finds its line in the log.
        WriteAccessLog(request.method, request.target, now->status, started);
        respond(std::move(*now));
        return;
    }
    AnswerOnceStored(std::get<AddScoreRequest>(answer), request, started, std::move(respond));
}
