#include "Server/Leaderboard/LeaderboardServer.h"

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

HttpReply Text(int status, std::string body) { return {status, std::move(body), {}}; }

HttpReply Unavailable() { return Text(500, "The score table is unavailable\n"); }

}  // namespace

LeaderboardServer::LeaderboardServer(LeaderboardOptions givenOptions, AccessLogSink accessLogSink)
    : options(std::move(givenOptions)),
      codes{options.privateCode, options.publicCode},
      accessLog(std::move(accessLogSink)),
      store(options.database) {}

LeaderboardServer::~LeaderboardServer() { Stop(); }

void LeaderboardServer::Start() {
    HttpLimits limits;
    limits.threads = options.threads;
    limits.maxConnections = options.maxConnections;
    limits.idleTime = std::chrono::milliseconds(options.idleMilliseconds);
    limits.requestTime = std::chrono::milliseconds(options.requestMilliseconds);
    front = std::make_unique<HttpFront>(
        options.bindAddress, options.port, limits,
        [this](const HttpRequest& request, HttpFront::Reply reply) { Handle(request, std::move(reply)); });
    port = front->Port();
    front->Start();
}

void LeaderboardServer::Stop() {
    if (front) front->Stop();
}

void LeaderboardServer::Handle(const HttpRequest& request, HttpFront::Reply reply) {
    const auto started = std::chrono::steady_clock::now();
    // Every reply is logged before it goes out, so a client that has its reply finds its line in the log.
    auto logged = [this, request, started, reply = std::move(reply)](HttpReply answer) {
        WriteAccessLog(request, answer.status, started);
        reply(std::move(answer));
    };
    Serve(request, std::move(logged));
}

void LeaderboardServer::Serve(const HttpRequest& request, HttpFront::Reply reply) {
    if (request.refusal != 0) {
        reply(Text(request.refusal, "Not a request this service reads\n"));
        return;
    }
    // HEAD too: a HEAD of an add would store the score without anyone reading the answer.
    if (request.method != "GET") {
        reply({405, "Only GET requests are served\n", "GET"});
        return;
    }
    const LeaderboardRequest parsed = ParseLeaderboardRequest(request.target, codes);
    if (const auto* add = std::get_if<AddScoreRequest>(&parsed)) {
        store.Add(add->name, add->score, [reply](std::exception_ptr failure) {
            if (!failure) {
                reply(Text(200, "OK"));
                return;
            }
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "lanedash-leaderboard: %s\n", error.what());
            }
            reply(Unavailable());
        });
    } else if (const auto* read = std::get_if<ReadScoresRequest>(&parsed)) {
        std::string scores;
        try {
            scores = FormatReply(store.Top(read->offset, read->count));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "lanedash-leaderboard: %s\n", error.what());
            reply(Unavailable());
            return;
        }
        reply(Text(200, std::move(scores)));
    } else {
        const auto& rejected = std::get<RejectedRequest>(parsed);
        reply(Text(rejected.status, rejected.reason + "\n"));
    }
}

void LeaderboardServer::WriteAccessLog(const HttpRequest& request, int status,
                                       std::chrono::steady_clock::time_point started) {
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    char milliseconds[32];
    std::snprintf(milliseconds, sizeof milliseconds, "%.2fms", took.count());
    const std::string method = request.method.empty() ? "-" : LogSafe(request.method);
    const std::string target = request.target.empty() ? "-" : LogSafe(MaskLeaderboardTarget(request.target, codes));
    accessLog.Write(UtcTimestamp(std::chrono::system_clock::now()) + " " + method + " " + target + " " +
                    std::to_string(status) + " " + milliseconds);
}
