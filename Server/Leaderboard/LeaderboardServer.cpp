#include "Server/Leaderboard/LeaderboardServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";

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

std::string UtcTimestamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds));
    return text;
}

}  // namespace

LeaderboardServer::LeaderboardServer(LeaderboardOptions givenOptions, AccessLog accessLog)
    : options(std::move(givenOptions)),
      codes{options.privateCode, options.publicCode},
      store(options.database),
      accessLog(std::move(accessLog)),
      server(std::make_unique<httplib::Server>()) {
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    // Routing is ours: httplib matches on the decoded path, where an escaped "/" in a name would split it.
    // Match any path, also one whose decoded form holds a line break.
    const std::string anyPath = R"([\s\S]*)";
    server->Get(anyPath, handler);
    server->Post(anyPath, handler);
    server->Put(anyPath, handler);
    server->Patch(anyPath, handler);
    server->Delete(anyPath, handler);
    server->Options(anyPath, handler);
    const int threads = options.threads;
    server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // Address reuse for a quick restart, but not httplib's default port sharing: a second service on the
    // same port must fail to start rather than take half of the requests to another database.
    server->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Replies are small: without this, Nagle and delayed acknowledgement add 40 ms to each one.
    server->set_tcp_nodelay(true);
    server->set_keep_alive_max_count(1000);
    server->set_payload_max_length(4096);
}

LeaderboardServer::~LeaderboardServer() { Stop(); }

void LeaderboardServer::Start() {
    if (options.port == 0) {
        port = server->bind_to_any_port(options.bindAddress);
    } else {
        port = server->bind_to_port(options.bindAddress, options.port) ? options.port : -1;
    }
    if (port <= 0) {
        throw std::runtime_error("cannot listen on " + options.bindAddress + " port " + std::to_string(options.port) +
                                 " (is the port in use, or the address not this machine's?)");
    }
    listener = std::thread([this] {
        server->listen_after_bind();
        listenerEnded = true;
    });
    // A stop that comes before the listener runs would be ignored and leave it waiting in accept
    // for ever: return only once it is serving (or has already given up).
    while (!server->is_running() && !listenerEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LeaderboardServer::Stop() {
    if (!listener.joinable()) return;
    server->stop();
    listener.join();
}

void LeaderboardServer::Handle(const httplib::Request& request, httplib::Response& response) {
    const auto started = std::chrono::steady_clock::now();
    try {
        Serve(request, response);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lanedash-leaderboard: %s\n", error.what());
        response.status = 500;
        response.set_content("The score table is unavailable\n", kTextType);
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    WriteAccessLog(request, response.status, took.count());
}

void LeaderboardServer::Serve(const httplib::Request& request, httplib::Response& response) {
    if (request.method != "GET" && request.method != "HEAD") {
        response.status = 405;
        response.set_header("Allow", "GET");
        response.set_content("Only GET requests are served\n", kTextType);
        return;
    }
    const LeaderboardRequest parsed = ParseLeaderboardRequest(request.target, codes);
    if (const auto* add = std::get_if<AddScoreRequest>(&parsed)) {
        store.Add(add->name, add->score);
        response.status = 200;
        response.set_content("OK", kTextType);
    } else if (const auto* read = std::get_if<ReadScoresRequest>(&parsed)) {
        response.status = 200;
        response.set_content(FormatReply(store.Top(read->offset, read->count)), kTextType);
    } else {
        const auto& rejected = std::get<RejectedRequest>(parsed);
        response.status = rejected.status;
        response.set_content(rejected.reason + "\n", kTextType);
    }
}

void LeaderboardServer::WriteAccessLog(const httplib::Request& request, int status, double milliseconds) {
    if (!accessLog) return;
    char took[32];
    std::snprintf(took, sizeof took, "%.2fms", milliseconds);
    const std::string line = UtcTimestamp(std::chrono::system_clock::now()) + " " + request.method + " " +
                             MaskLeaderboardTarget(request.target, codes) + " " + std::to_string(status) + " " + took;
    const std::lock_guard lock(accessLogLock);
    accessLog(line);
}
