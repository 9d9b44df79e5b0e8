#include "Server/Leaderboard/HttpFront.h"

#include <utility>  // Boost 1.74's Asio uses std::exchange without including it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using boost::system::error_code;

constexpr std::size_t kReadChunk = 4096;
constexpr auto kStopGrace = std::chrono::seconds(5);

// What every connection of one front shares.
struct Shared {
    HttpLimits limits;
    HttpFront::Handler handler;
    std::atomic<int> connections{0};
    std::atomic<int> repliesOwed{0};
};

// The client sent something that is not HTTP within the limits (rather than going away).
bool IsBrokenRequest(const error_code& error) {
    return error.category() == make_error_code(http::error::bad_target).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

// The status for a request the parser refused.
int RefusalStatus(const error_code& error) {
    if (error == http::error::header_limit) return 431;
    if (error == http::error::body_limit) return 413;
    return 400;
}

// One client connection, served on the event loop that accepted it: wait (idle time-out) for the
// first byte of a request, read the whole request (request time-out), hand it over, write the reply,
// and go round again while the client keeps the connection alive.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, Shared& shared) : stream(std::move(socket)), shared(shared) { ++shared.connections; }
    ~Session() { --shared.connections; }

    void WaitForRequest() {
        if (buffer.size() > 0) {  // the client sent its next request before our reply
            ReadRequest();
            return;
        }
        stream.expires_after(shared.limits.idleTime);
        stream.async_read_some(buffer.prepare(kReadChunk),
                               [self = shared_from_this()](const error_code& error, std::size_t bytes) {
                                   if (error) return;  // closed, reset or idle too long: drop the connection
                                   self->buffer.commit(bytes);
                                   self->ReadRequest();
                               });
    }

private:
    void ReadRequest() {
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(shared.limits.maxHeaderBytes));
        parser->body_limit(shared.limits.maxBodyBytes);
        stream.expires_after(shared.limits.requestTime);
        http::async_read(stream, buffer, *parser,
                         [self = shared_from_this()](const error_code& error, std::size_t) { self->OnRequest(error); });
    }

    void OnRequest(const error_code& error) {
        HttpRequest request;
        if (error) {
            if (!IsBrokenRequest(error)) return;  // timed out, reset or cut off: nobody to answer
            request.refusal = RefusalStatus(error);
            keepAlive = false;
        } else {
            const auto& message = parser->get();
            request.method = std::string(message.method_string());
            request.target = std::string(message.target());
            keepAlive = message.keep_alive();
            answeringHead = message.method() == http::verb::head;
        }
        ++shared.repliesOwed;
        // A reply made at once (a read) is written at once; one from another thread (an add, once it is
        // stored) goes to this connection's loop.
        shared.handler(request, [self = shared_from_this()](HttpReply reply) {
            net::dispatch(self->stream.get_executor(),
                          [self, reply = std::move(reply)]() mutable { self->Write(std::move(reply)); });
        });
    }

    void Write(HttpReply reply) {
        response.emplace(static_cast<http::status>(reply.status), 11);
        response->set(http::field::content_type, "text/plain; charset=utf-8");
        if (!reply.allow.empty()) response->set(http::field::allow, reply.allow);
        response->keep_alive(keepAlive);
        response->body() = std::move(reply.body);
        response->prepare_payload();
        if (answeringHead) response->body().clear();  // the headers say what a GET would have had
        stream.expires_after(shared.limits.requestTime);
        http::async_write(stream, *response, [self = shared_from_this()](const error_code& error, std::size_t) {
            --self->shared.repliesOwed;
            if (error) return;
            if (!self->keepAlive) {
                error_code ignored;
                self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
                return;
            }
            self->WaitForRequest();
        });
    }

    beast::tcp_stream stream;
    Shared& shared;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::optional<http::response<http::string_body>> response;
    bool keepAlive = true;
    bool answeringHead = false;
};

}  // namespace

class HttpFront::Impl {
public:
    Impl(const std::string& address, int port, HttpLimits limits, Handler handler) {
        shared.limits = limits;
        shared.handler = std::move(handler);
        for (int i = 0; i < std::max(limits.threads, 1); ++i) {
            loops.push_back(std::make_unique<net::io_context>(1));
            keepRunning.push_back(net::make_work_guard(*loops.back()));
        }
        acceptor.emplace(*loops.front());
        try {
            const tcp::endpoint endpoint(net::ip::make_address(address), static_cast<unsigned short>(port));
            acceptor->open(endpoint.protocol());
            // Address reuse for a quick restart, but no port sharing: a second service on the same port
            // must fail to start rather than take half of the requests to another database.
            acceptor->set_option(net::socket_base::reuse_address(true));
            acceptor->bind(endpoint);
            acceptor->listen(net::socket_base::max_listen_connections);
        } catch (const std::exception&) {
            throw std::runtime_error("cannot listen on " + address + " port " + std::to_string(port) +
                                     " (is the port in use, or the address not this machine's?)");
        }
    }

    void Start() {
        Accept();
        for (auto& loop : loops) threads.emplace_back([&loop] { loop->run(); });
    }

    void Stop() {
        if (threads.empty()) return;
        net::post(*loops.front(), [this] {
            error_code ignored;
            acceptor->close(ignored);
        });
        const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
        while (shared.repliesOwed > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (auto& loop : loops) loop->stop();
        for (std::thread& thread : threads) thread.join();
        threads.clear();
    }

    int Port() const { return acceptor->local_endpoint().port(); }

    ~Impl() {
        Stop();
        acceptor.reset();
        keepRunning.clear();
        // Connections still open end with their loops. The acceptor's loop goes first: an accept it still
        // holds owns a socket made for one of the others.
        for (auto& loop : loops) loop.reset();
    }

private:
    // New connections go round the event loops in turn.
    void Accept() {
        net::io_context& loop = *loops[nextLoop];
        nextLoop = (nextLoop + 1) % loops.size();
        acceptor->async_accept(loop, [this, &loop](const error_code& error, tcp::socket socket) {
            if (error == net::error::operation_aborted || !acceptor->is_open()) return;
            if (!error) {
                if (shared.connections >= shared.limits.maxConnections) {
                    error_code ignored;
                    socket.close(ignored);
                } else {
                    // Replies are small: without this, Nagle and delayed acknowledgement add 40 ms to each.
                    socket.set_option(tcp::no_delay(true));
                    auto session = std::make_shared<Session>(std::move(socket), shared);
                    net::post(loop, [session] { session->WaitForRequest(); });
                }
            }
            Accept();
        });
    }

    Shared shared;
    std::vector<std::unique_ptr<net::io_context>> loops;
    std::vector<net::executor_work_guard<net::io_context::executor_type>> keepRunning;
    std::optional<tcp::acceptor> acceptor;
    std::vector<std::thread> threads;
    std::size_t nextLoop = 0;
};

HttpFront::HttpFront(const std::string& address, int port, HttpLimits limits, Handler handler)
    : impl(std::make_unique<Impl>(address, port, limits, std::move(handler))) {}
HttpFront::~HttpFront() = default;
void HttpFront::Start() { impl->Start(); }
void HttpFront::Stop() { impl->Stop(); }
int HttpFront::Port() const { return impl->Port(); }
