#pragma once
#include "Server/Leaderboard/Core/HttpMessage.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// What a client may take from the service before it is cut off, so that slow or idle clients cannot
// hold what others need.
struct HttpLimits {
    int threads = 2;  // event loops; each serves many connections
    int maxConnections = 10000;  // beyond this, new connections are closed at once
    // One client address's share of them: a game holds one or two, a household or a school behind one
    // address a few dozen; one address holding all would leave every other player unserved.
    int maxConnectionsPerAddress = 256;
    std::size_t maxHeaderBytes = 8192;  // request line and headers
    std::size_t maxBodyBytes = 4096;
    std::chrono::milliseconds idleTime{30000};  // waiting for the first byte of the next request
    std::chrono::milliseconds requestTime{5000};  // from that byte to the end of the request, and the reply
};

class HttpSession;

// An HTTP/1.1 front on Boost.Beast: a few event-loop threads serve every keep-alive connection, the
// handler answers each request through `reply`, at once or later from any thread. Requests of one
// connection are answered in order; a client that shut down its sending side still gets its reply.
class HttpFront {
public:
    // Answers one request, once, from any thread. Cheap to copy: it only holds on to the connection.
    class Reply {
    public:
        explicit Reply(std::shared_ptr<HttpSession> session) : session(std::move(session)) {}
        void operator()(HttpReply reply) const;

    private:
        std::shared_ptr<HttpSession> session;
    };
    using Handler = std::function<void(const HttpRequest& request, Reply reply)>;

    // Binds at once; throws std::runtime_error when the address cannot be had. Port 0 picks a free one.
    HttpFront(const std::string& address, int port, HttpLimits limits, Handler handler);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    void Start();
    // Stops accepting, waits (a few seconds at most) for the replies under way, then closes everything.
    void Stop();
    int Port() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
