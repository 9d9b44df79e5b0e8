#include "Server/Leaderboard/HttpFront.h"

#include <utility>  // Boost 1.74's Asio uses std::exchange without including it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <atomic>
#include <charconv>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kReadChunk = 4096;
constexpr std::size_t kWritePiece = 256 * 1024;
constexpr auto kStopGrace = std::chrono::seconds(5);

// The connections each client address holds, so that one address cannot take them all.
class ConnectionsByAddress {
public:
    bool TryAdd(const net::ip::address& address, int most) {
        const std::lock_guard lock(mutex);
        int& held = counts[address];
        if (held >= most) return false;
        ++held;
        return true;
    }
    void Remove(const net::ip::address& address) {
        const std::lock_guard lock(mutex);
        const auto found = counts.find(address);
        if (found != counts.end() && --found->second <= 0) counts.erase(found);
    }

private:
    std::mutex mutex;  // sessions end on every event loop
    std::map<net::ip::address, int> counts;
};

// What every connection of one front shares.
struct Shared {
    HttpLimits limits;
    HttpFront::Handler handler;
    std::atomic<int> connections{0};
    std::atomic<int> repliesOwed{0};
    ConnectionsByAddress byAddress;
};

// The status for a request the parser refused.
int RefusalStatus(const error_code& error) {
    if (error == http::error::header_limit) return 431;
    if (error == http::error::body_limit) return 413;
    return 400;
}

// What a request leaves in its connection's strings, reused from one request to the next so that a
// request costs no allocation.
struct RequestText {
    std::string method;
    std::string target;
    std::string acceptEncoding;
    std::string ifNoneMatch;

    void Clear() {
        method.clear();
        target.clear();
        acceptEncoding.clear();
        ifNoneMatch.clear();
    }
};

// Reads one request keeping only what the service looks at: the method, the target and the two
// headers the page's files are chosen by. The parser itself works out whether the connection stays
// open and enforces the limits; a body is read and dropped.
class RequestReader final : public http::basic_parser<true> {
public:
    RequestReader(const HttpLimits& limits, RequestText& text) : text(text) {
        header_limit(static_cast<std::uint32_t>(limits.maxHeaderBytes));
        body_limit(limits.maxBodyBytes);
        eager(true);
        text.Clear();
    }

    bool IsHead() const { return verb == http::verb::head; }

private:
    void on_request_impl(http::verb given, beast::string_view methodText, beast::string_view targetText, int,
                         error_code&) override {
        verb = given;
        text.method.assign(methodText.data(), methodText.size());
        text.target.assign(targetText.data(), targetText.size());
    }
    void on_response_impl(int, beast::string_view, int, error_code&) override {}
    // A header sent twice is one list (RFC 9110, 5.3).
    void on_field_impl(http::field field, beast::string_view, beast::string_view value, error_code&) override {
        if (field == http::field::accept_encoding) Append(text.acceptEncoding, value);
        if (field == http::field::if_none_match) Append(text.ifNoneMatch, value);
    }
    void on_header_impl(error_code&) override {}
    void on_body_init_impl(const boost::optional<std::uint64_t>&, error_code&) override {}
    std::size_t on_body_impl(beast::string_view body, error_code&) override { return body.size(); }
    void on_chunk_header_impl(std::uint64_t, beast::string_view, error_code&) override {}
    std::size_t on_chunk_body_impl(std::uint64_t, beast::string_view body, error_code&) override { return body.size(); }
    void on_finish_impl(error_code&) override {}

    static void Append(std::string& list, beast::string_view value) {
        if (!list.empty()) list += ", ";
        list.append(value.data(), value.size());
    }

    RequestText& text;
    http::verb verb = http::verb::unknown;
};

// A 304 has no body, and says nothing of the length of the one it stands for.
bool HasBody(int status) { return status != 304; }

// The status line and headers of a reply, as Beast would write them.
void WriteHead(std::string& head, const HttpReply& reply, std::size_t contentLength, bool keepAlive) {
    char number[24];
    head.clear();
    head += "HTTP/1.1 ";
    head.append(number, std::to_chars(number, number + sizeof number, reply.status).ptr);
    head += ' ';
    const beast::string_view reason = http::obsolete_reason(static_cast<http::status>(reply.status));
    head.append(reason.data(), reason.size());
    head += "\r\nContent-Type: ";
    head += reply.contentType.empty() ? "text/plain; charset=utf-8" : reply.contentType;
    head += "\r\n";
    if (!reply.allow.empty()) head += "Allow: " + reply.allow + "\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    if (!keepAlive) head += "Connection: close\r\n";
    if (HasBody(reply.status)) {
        head += "Content-Length: ";
        head.append(number, std::to_chars(number, number + sizeof number, contentLength).ptr);
        head += "\r\n";
    }
    head += "\r\n";
}

}  // namespace

// One client connection, served on the event loop that accepted it: wait (idle time-out) for the
// first byte of a request, read the whole request (request time-out), hand it over, write the reply,
// and go round again while the client keeps the connection alive.
//
// The time-outs cost nothing per request: each request only moves the connection's deadline, and one
// watchdog timer per connection wakes at most once per the shorter time-out to look at it.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    // The session's address has been counted in shared.byAddress; it is let go with the session.
    HttpSession(tcp::socket socket, net::ip::address client, Shared& shared)
        : socket(std::move(socket)), watchdog(this->socket.get_executor()), shared(shared), client(client) {
        ++shared.connections;
    }
    ~HttpSession() {
        --shared.connections;
        shared.byAddress.Remove(client);
    }

    void Begin() {
        WaitForRequest();
        Watch();
    }

    void Answer(HttpReply reply) {
        body = std::move(reply.body);
        const std::size_t length = body && HasBody(reply.status) ? body->size() : 0;
        WriteHead(head, reply, length, keepAlive);
        // HEAD: the headers say what a GET would have had
        bodyToSend = answeringHead ? 0 : length;
        bodySent = 0;
        WriteReply(true);
    }

private:
    void WaitForRequest() {
        if (buffer.size() > 0) {  // the client sent its next request before our reply
            BeginRequest();
            return;
        }
        deadline = Clock::now() + shared.limits.idleTime;
        socket.async_read_some(buffer.prepare(kReadChunk),
                               [self = shared_from_this()](const error_code& error, std::size_t bytes) {
                                   if (error) {  // closed, reset or idle too long: drop the connection
                                       self->Close();
                                       return;
                                   }
                                   self->buffer.commit(bytes);
                                   self->BeginRequest();
                               });
    }

    void BeginRequest() {
        deadline = Clock::now() + shared.limits.requestTime;
        reader.emplace(shared.limits, text);
        ReadRequest();
    }

    void ReadRequest() {
        while (!reader->is_done()) {
            error_code error;
            const std::size_t used = buffer.size() > 0 ? reader->put(buffer.data(), error) : 0;
            buffer.consume(used);
            if (error && error != http::error::need_more) {
                Refuse(RefusalStatus(error));
                return;
            }
            if (!reader->is_done() && (error || used == 0)) {
                ReadMore();
                return;
            }
        }
        keepAlive = reader->keep_alive();
        answeringHead = reader->IsHead();
        Hand({text.method, text.target, 0, text.acceptEncoding, text.ifNoneMatch});
    }

    void ReadMore() {
        socket.async_read_some(buffer.prepare(kReadChunk),
                               [self = shared_from_this()](const error_code& error, std::size_t bytes) {
                                   if (error) {  // timed out, reset or cut off: nobody to answer
                                       self->Close();
                                       return;
                                   }
                                   self->buffer.commit(bytes);
                                   self->ReadRequest();
                               });
    }

    // The client sent something that is not HTTP within the limits.
    void Refuse(int status) {
        keepAlive = false;
        answeringHead = false;
        HttpRequest refused;
        refused.refusal = status;
        Hand(refused);
    }

    void Hand(const HttpRequest& request) {
        deadline = Clock::time_point::max();  // the handler's answer is not the client's delay
        ++shared.repliesOwed;
        shared.handler(request, HttpFront::Reply(shared_from_this()));
    }

    // The reply goes out a piece at a time, each given the request time to reach the client: the page's
    // files are megabytes, which a slow phone takes far longer than that to fetch, but a client that
    // stops reading is still cut off.
    void WriteReply(bool withHead) {
        const std::size_t piece = std::min(kWritePiece, bodyToSend - bodySent);
        const std::array<net::const_buffer, 2> buffers{
            withHead ? net::buffer(head) : net::const_buffer(),
            net::const_buffer(piece > 0 ? body->data() + bodySent : nullptr, piece)};
        deadline = Clock::now() + shared.limits.requestTime;
        net::async_write(socket, buffers, [self = shared_from_this(), piece](const error_code& error, std::size_t) {
            if (!error && self->bodySent + piece < self->bodyToSend) {
                self->bodySent += piece;
                self->WriteReply(false);
                return;
            }
            --self->shared.repliesOwed;
            self->body.reset();
            if (error) {
                self->Close();
                return;
            }
            if (!self->keepAlive) {
                error_code ignored;
                self->socket.shutdown(tcp::socket::shutdown_send, ignored);
                self->Close();
                return;
            }
            self->WaitForRequest();
        });
    }

    void Watch() {
        const auto tick = std::min(shared.limits.idleTime, shared.limits.requestTime);
        watchdog.expires_at(std::min(deadline, Clock::now() + tick));
        watchdog.async_wait([self = shared_from_this()](const error_code& error) {
            if (error || !self->socket.is_open()) return;
            if (Clock::now() >= self->deadline) {
                self->Close();
                return;
            }
            self->Watch();
        });
    }

    void Close() {
        error_code ignored;
        socket.close(ignored);
        watchdog.cancel();
    }

    friend class HttpFront::Reply;

    tcp::socket socket;
    net::steady_timer watchdog;
    Clock::time_point deadline = Clock::time_point::max();
    Shared& shared;
    const net::ip::address client;
    beast::flat_buffer buffer;
    std::optional<RequestReader> reader;
    RequestText text;
    std::string head;
    std::shared_ptr<const std::string> body;  // held until written
    std::size_t bodyToSend = 0;
    std::size_t bodySent = 0;
    bool keepAlive = true;
    bool answeringHead = false;
};

// A reply made at once (a read) is written at once; one from another thread (an add, once it is stored)
// goes to its connection's loop.
void HttpFront::Reply::operator()(HttpReply reply) const {
    net::dispatch(session->socket.get_executor(),
                  [session = session, reply = std::move(reply)]() mutable { session->Answer(std::move(reply)); });
}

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
            throw std::runtime_error(CannotListenReason(address, port));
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
                error_code unknown;
                const net::ip::address client = socket.remote_endpoint(unknown).address();
                if (unknown || shared.connections >= shared.limits.maxConnections ||
                    !shared.byAddress.TryAdd(client, shared.limits.maxConnectionsPerAddress)) {
                    error_code ignored;
                    socket.close(ignored);
                } else {
                    // Replies are small: without this, Nagle and delayed acknowledgement add 40 ms to each.
                    socket.set_option(tcp::no_delay(true));
                    auto session = std::make_shared<HttpSession>(std::move(socket), client, shared);
                    net::post(loop, [session] { session->Begin(); });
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
