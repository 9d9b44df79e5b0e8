/*
 * Joins the score store, the request handler, the optional web folder and the HTTP front into one
 * service. Construction opens the storage, and Start creates the front, whose threads pass each
 * request to the handler along with the Reply that answers it.
 */
#include "Server/Leaderboard/LeaderboardServer.h"

#include "Server/Leaderboard/OpenScoreStore.h"

namespace {

std::unique_ptr<WebFiles> OpenWebFolder(const std::string& folder) {
    return folder.empty() ? nullptr : std::make_unique<WebFiles>(folder);
}

}  // namespace

// Members are initialised in the order the class declares them, so `options` is ready for the
// others; `givenOptions` has been moved from by then and must not be read.
LeaderboardServer::LeaderboardServer(LeaderboardOptions givenOptions, AccessLogSink accessLogSink)
    : options(std::move(givenOptions)),
      web(OpenWebFolder(options.webFolder)),
      handler({options.privateCode, options.publicCode}, OpenScoreStore(options.database), std::move(accessLogSink),
              web ? LeaderboardHandler::OtherTargets([this](const HttpRequest& request) { return web->Answer(request); })
                  : nullptr) {}

LeaderboardServer::~LeaderboardServer() { Stop(); }

void LeaderboardServer::Start() {
    HttpLimits limits;
    limits.threads = options.threads;
    limits.maxConnections = options.maxConnections;
    limits.maxConnectionsPerAddress = options.maxConnectionsPerAddress;
    limits.idleTime = std::chrono::milliseconds(options.idleMilliseconds);
    limits.requestTime = std::chrono::milliseconds(options.requestMilliseconds);
    front = std::make_unique<HttpFront>(
        options.bindAddress, options.port, limits,
        [this](const HttpRequest& request, HttpFront::Reply reply) { handler.Handle(request, std::move(reply)); });
    // Asked of the front because options.port may be 0, which lets the system choose.
    port = front->Port();
    front->Start();
}

void LeaderboardServer::Stop() {
    // There is no front before Start. After an explicit Stop the destructor comes through here a
    // second time.
    if (front) front->Stop();
}
