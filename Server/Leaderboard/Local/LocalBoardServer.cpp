#include "Server/Leaderboard/Local/LocalBoardServer.h"

#include "Server/Leaderboard/Core/SqliteScoreStore.h"

#include <sys/socket.h>

#include <future>
#include <memory>
#include <stdexcept>

namespace {

// The game reads the board and sends an add now and then: a few threads let a read pass an add that
// waits for the disk, and a client holding a connection open leave the others be.
constexpr std::size_t kServingThreads = 4;

// Address reuse for a quick restart, but no port sharing (httplib's default): a second game on the
// same port must fail to serve rather than take half of the requests to another database.
void ReuseAddressOnly(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

void Fill(httplib::Response& response, const HttpReply& reply) {
    response.status = reply.status;
    if (!reply.allow.empty()) response.set_header("Allow", reply.allow);
    response.set_content(reply.body ? *reply.body : std::string(), "text/plain; charset=utf-8");
}

}  // namespace

LocalBoardServer::LocalBoardServer(const LeaderboardOptions& options)
    : handler({options.privateCode, options.publicCode}, std::make_unique<SqliteScoreStore>(options.database),
              nullptr) {
    // httplib takes the pool and deletes it when the listener ends.
    server.new_task_queue = [] { return new httplib::ThreadPool(kServingThreads); };
    server.set_socket_options(ReuseAddressOnly);
    // Replies are small: without this, Nagle and delayed acknowledgement hold back each reply's body.
    server.set_tcp_nodelay(true);
    // Every request, whatever its method or path, is the handler's to answer.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    if (!server.bind_to_port(options.bindAddress, options.port)) {
        throw std::runtime_error(CannotListenReason(options.bindAddress, options.port));
    }
    listener = std::thread([this] {
        server.listen_after_bind();
        listenerEnded = true;
    });
    // A stop before the listener's loop has begun would go unseen, and the loop would never end.
    while (!server.is_running() && !listenerEnded) std::this_thread::yield();
}

LocalBoardServer::~LocalBoardServer() { Stop(); }

void LocalBoardServer::Stop() {
    server.stop();
    if (listener.joinable()) listener.join();
}

void LocalBoardServer::Serve(const httplib::Request& request, httplib::Response& response) {
    // An add is answered from the store's writer thread once it is durable; this connection waits for it.
    auto answered = std::make_shared<std::promise<HttpReply>>();
    std::future<HttpReply> reply = answered->get_future();
    handler.Handle({request.method, request.target, 0},
                   [answered](HttpReply given) { answered->set_value(std::move(given)); });
    Fill(response, reply.get());
}
