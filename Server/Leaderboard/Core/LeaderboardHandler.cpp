/*
 * Turns a request into a reply and logs it. Answer settles everything except an add, which
 * AnswerOnceStored passes to the store and answers from the store's callback. On both paths the
 * log line is written before the reply goes out. Replies to reads of the in-memory board are kept
 * by board version, so repeated reads of an unchanged board can share one string.
 */
#include "Server/Leaderboard/Core/LeaderboardHandler.h"

#include <cstdio>
#include <stdexcept>

namespace {

std::string FormatReply(const std::vector<LeaderboardEntry>& entries) {
    std::string reply;
    for (const LeaderboardEntry& entry : entries) {
        reply += entry.name;
        reply += '|';
        reply += std::to_string(entry.score);
        reply += '\n';
    }
    return reply;
}

HttpReply Text(int status, std::string body) {
    return {status, std::make_shared<const std::string>(std::move(body)), {}};
}

// The operator hears why; the client only that it failed and may try again: an add whose answer
// never came may or may not be stored, and sending it again is safe.
HttpReply Unavailable(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lanedash-leaderboard: %s\n", error.what());
    }
    return Text(503, "The score table is unavailable; try again\n");
}

}  // namespace

LeaderboardHandler::LeaderboardHandler(LeaderboardCodes givenCodes, std::unique_ptr<ScoreStore> scores,
                                       AccessLog::Sink accessLogSink, OtherTargets givenOtherTargets)
    : codes(std::move(givenCodes)), otherTargets(std::move(givenOtherTargets)), accessLog(std::move(accessLogSink)), store(std::move(scores)) {}

void LeaderboardHandler::AnswerOnceStored(const AddScoreRequest& add, const HttpRequest& request,
                                          std::chrono::steady_clock::time_point started, Respond respond) {
    // The request's views end with the handler's call, but this callback may run later on the
    // store's thread, so method and target are copied into it.
    store.Add(add.name, add.score,
              [this, method = std::string(request.method), target = std::string(request.target), started,
               respond = std::move(respond)](std::exception_ptr failure) {
                  // A null failure means that the score was stored.
                  HttpReply answer = failure ? Unavailable(failure) : Text(200, "OK");
                  WriteAccessLog(method, target, answer.status, started);
                  respond(std::move(answer));
              });
}

std::variant<HttpReply, AddScoreRequest> LeaderboardHandler::Answer(const HttpRequest& request) {
    // A refused request is answered before its method or target is looked at.
    if (request.refusal != 0) return Text(request.refusal, "Not a request this service reads\n");
    // Without otherTargets, a GET for a foreign target goes on to the parser and gets its 404.
    if (otherTargets && !IsLeaderboardTarget(request.target)) return otherTargets(request);
    // HEAD too: a HEAD of an add would store the score without anyone reading the answer.
    if (request.method != "GET") {
        HttpReply refused = Text(405, "Only GET requests are served\n");
        refused.allow = "GET";
        return refused;
    }
    LeaderboardRequest parsed = ParseLeaderboardRequest(request.target, codes);
    if (auto* add = std::get_if<AddScoreRequest>(&parsed)) return std::move(*add);
    if (const auto* read = std::get_if<ReadScoresRequest>(&parsed)) {
        try {
            // A read that throws becomes a 503 here instead of an exception escaping into the HTTP
            // front.
            return HttpReply{200, ReadReply(read->offset, read->count), {}};
        } catch (const std::exception&) {
            return Unavailable(std::current_exception());
        }
    }
    const auto& rejected = std::get<RejectedRequest>(parsed);
    return Text(rejected.status, rejected.reason + "\n");
}

ReadReplyCache::Text LeaderboardHandler::ReadReply(int offset, int count) {
    // If the board moves from version 7 to 8 during the read, newer text may be filed under 7,
    // which does no harm. Taking the version afterwards could file old text under 8 and serve it
    // until the next change.
    const std::uint64_t version = store.BoardVersion();  // before the read: the reply is at least this new
    const bool inMemory = store.InMemory(offset, count);  // reads of the store change without a new version
    // A null result means the cache has no such reply; reads outside memory skip the cache both
    // here and when keeping.
    if (ReadReplyCache::Text cached = inMemory ? readReplies.Find(version, offset, count) : nullptr) return cached;
    auto reply = std::make_shared<const std::string>(FormatReply(store.Top(offset, count)));
    if (inMemory) readReplies.Keep(version, offset, count, reply);
    return reply;
}

void LeaderboardHandler::WriteAccessLog(std::string_view method, std::string_view target, int status,
                                        std::chrono::steady_clock::time_point started) {
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    char tail[48];
    std::snprintf(tail, sizeof tail, " %d %.2fms", status, took.count());
    std::string line = UtcTimestamp(std::chrono::system_clock::now());
    line.reserve(line.size() + method.size() + target.size() + sizeof tail + 8);
    line += ' ';
    // An empty method or target is written as "-", so the line keeps the same number of fields.
    AppendLogSafe(line, method.empty() ? "-" : method);
    line += ' ';
    AppendLogSafe(line, target.empty() ? "-" : MaskLeaderboardTarget(target, codes));
    line += tail;
    accessLog.Write(line);
}
