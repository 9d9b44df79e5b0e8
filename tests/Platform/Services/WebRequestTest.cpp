/*
 * Checks web requests end to end over real loopback sockets, both the blocking form and the one a
 * coroutine awaits. Blocking tests start a server, build an address from the port it got, and
 * compare the result's ok, status, body and error text. The coroutine tests put a component in a
 * world and step its frame loop until the results have arrived. The servers run on threads of
 * their own and share a stop flag with the test thread, which sets it on destruction so that
 * handlers still waiting or sending give up and the thread can be joined.
 */
#include "Platform/Services/WebRequest.h"

#include "Platform/Core/Core.h"
#include "Platform/Core/UrlEscape.h"
#include "tests/Support/LeaderboardTestSupport.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A small HTTP server on a free loopback port: echoes the request target, answers slowly on /slow,
// and answers /gate only once `gateSize` requests wait there together.
class TinyServer {
public:
    // The handlers are registered and the port is bound before the thread starts, so Url() is
    // right as soon as the constructor returns, and a request that comes before the accept loop
    // runs waits in the socket's backlog.
    explicit TinyServer(int gateSize = 1) : gateSize(gateSize) {
        server.Get("/echo.*", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.target, "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex);
            // Holds the reply back for up to 5 s, far beyond the client's deadline in the test.
            // The destructor sets the flag and notifies, so the test does not have to sit out the
            // rest of the wait.
            released.wait_for(lock, 5s, [this] { return stopping; });
            response.set_content("late", "text/plain");
        });
        server.Get("/gate", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex);
            ++waiting;
            // Wakes the handlers that came earlier, so they look at the new count. With a gate of
            // 3, the first two sleep at counts 1 and 2, and the third raises it to 3 and frees
            // them all.
            released.notify_all();
            // Inside the constructor the bare name gateSize means the parameter, which the lambda
            // has not captured and which is gone by the time a request arrives, hence the member
            // through this.
            const bool together = released.wait_for(lock, 5s, [this] { return waiting >= this->gateSize || stopping; });
            response.set_content(together ? "together" : "alone", "text/plain");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        server.Get("/endless", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(64 * 1024, 'x');
                // Returning false ends the stream: either the server is stopping or the client has
                // hung up and the write failed.
                return !IsStopping() && sink.write(chunk.data(), chunk.size());
            });
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    // The order matters: the flag is set under the lock so that no waiting handler misses it, the
    // handlers are woken, the accept loop is stopped, and then the thread is joined. Joining
    // before the stop would hang.
    ~TinyServer() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port) + target; }

private:
    bool IsStopping() {
        const std::lock_guard lock(mutex);
        return stopping;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    int waiting = 0;
    int gateSize;
};

TEST(WebRequestTest, TalksToTheLeaderboardService) {
    const TemporaryDirectory directory("lanedash-web");
    const RunningLeaderboard service(directory / "leaderboard.db");
    const std::string base = "http://127.0.0.1:" + std::to_string(service.Port()) + "/lb/";

    // The name goes out as "Ann+B" and must come back from the read below as "Ann B", so this also
    // checks that the service undoes the escaping.
    const WebResult added = WebRequest::GetNow(base + kTestPrivateCode + "/add/" + EscapeURL("Ann B") + "/120");
    EXPECT_TRUE(added.ok) << added.error;
    EXPECT_EQ(added.status, 200);
    EXPECT_EQ(added.error, "");

    const WebResult read = WebRequest::GetNow(base + kTestPublicCode + "/pipe/0/10");
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.body, "Ann B|120\n");

    const WebResult refused = WebRequest::GetNow(base + "not-our-code/pipe/0/10");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(refused.error, "HTTP/1.1 404 Not Found");

    // The score has to be a number; "lots" is refused as a bad request, unlike the unknown code
    // above, which is not found.
    const WebResult bad = WebRequest::GetNow(base + kTestPrivateCode + "/add/Ann/lots");
    EXPECT_EQ(bad.error, "HTTP/1.1 400 Bad Request");
}

TEST(WebRequestTest, SendsTheEscapedTargetUntouched) {
    TinyServer server;
    // Escaping turns each space into +, and +, / and % into %2b, %2f and %25. The slashes around
    // the name and the -5 are added outside the call, so they stay as written.
    const std::string target = "/echo/" + EscapeURL("Ann B+1 / 100%") + "/-5";
    const WebResult result = WebRequest::GetNow(server.Url(target));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, target);
    EXPECT_EQ(result.body, "/echo/Ann+B%2b1+%2f+100%25/-5");
}

TEST(WebRequestTest, FailuresReportAnErrorText) {
    TinyServer server;
    const WebResult broken = WebRequest::GetNow(server.Url("/broken"));
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.status, 500);
    EXPECT_EQ(broken.error, "HTTP/1.1 500 Internal Server Error");

    const WebResult missing = WebRequest::GetNow(server.Url("/nothing-here"));
    EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");

    const WebResult refused = WebRequest::GetNow("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/lb/");
    EXPECT_FALSE(refused.ok);
    // Status 0 means that no HTTP reply arrived, as opposed to a reply with an error status.
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.error, "Could not connect");

    // In turn: nothing at all, no scheme, a scheme other than HTTP, and no host.
    for (const char* url : {"", "127.0.0.1/lb/", "ftp://127.0.0.1/lb/", "http:///lb/"}) {
        EXPECT_EQ(WebRequest::GetNow(url).error, "Invalid URL") << url;
    }
}

// A listener that answers every connection with a status line sent a byte at a time, each just
// before the socket would give up waiting for it.
class DrippingServer {
public:
    // The port in the address is left at 0, which asks the system for a free one; getsockname then
    // reads back which it chose. Listening starts before the thread does, so a client can connect
    // before accept is reached.
    DrippingServer() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 4);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] {
            const int connection = accept(listener, nullptr, nullptr);
            // 17 bytes of status line, 8 of header name and 1000 of value make 1025 bytes, about
            // 51 s at 50 ms each. The blank line that would end the headers is not among them.
            const std::string line = "HTTP/1.1 200 OK\r\nX-Slow: " + std::string(1000, 'y');
            for (std::size_t i = 0; i < line.size() && !stopping; ++i) {
                // Without MSG_NOSIGNAL, sending to a client that has hung up would raise SIGPIPE
                // and end the test program; with it, send fails and the loop stops.
                if (send(connection, &line[i], 1, MSG_NOSIGNAL) != 1) break;
                std::this_thread::sleep_for(50ms);
            }
            close(connection);
        });
    }
    ~DrippingServer() {
        stopping = true;
        // Wakes the thread if it is still in accept because no client came. The descriptor is
        // closed after the join, so its number cannot be reused while the thread may still use it.
        shutdown(listener, SHUT_RDWR);
        thread.join();
        close(listener);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

// Replies that would hold a request without end: it ends at its deadline, or at the longest reply
// it reads, with the reply dropped.
TEST(WebRequestTest, AnEndlessOrDrippingReplyEndsTheRequest) {
    TinyServer server;
    // The deadline is generous so that the length limit is reached first; the error text below
    // tells which of the two ended the request.
    const WebResult endless = WebRequest::GetNow(server.Url("/endless"), 20s);
    EXPECT_FALSE(endless.ok);
    EXPECT_TRUE(endless.body.empty());
    EXPECT_TRUE(endless.error.starts_with("Reply longer than")) << endless.error;

    DrippingServer dripping;
    const auto started = std::chrono::steady_clock::now();
    // About six bytes arrive within 300 ms, one every 50 ms. A timeout that started over at each
    // byte would not fire here, so the deadline has to cover the request as a whole.
    const WebResult dripped = WebRequest::GetNow(dripping.Url(), 300ms);
    EXPECT_FALSE(dripped.ok);
    EXPECT_EQ(dripped.error, "Request timed out");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s) << "the drip would last 50 s";
}

TEST(WebRequestTest, ASlowReplyTimesOut) {
    TinyServer server;
    const auto started = std::chrono::steady_clock::now();
    const WebResult result = WebRequest::GetNow(server.Url("/slow"), 200ms);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.error, "Request timed out");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);  // well before the server would answer
}

// A component whose routines await web requests, as the leaderboard client does.
class Fetcher : public Component {
public:
    std::vector<std::string> urls;
    std::vector<WebResult> results;

    void Start() override {
        // Each routine runs to its first await and hands control back, so the requests are under
        // way together.
        for (const std::string& url : urls) StartCoroutine(Fetch(url));
    }

private:
    // The address is taken by value so that the coroutine frame holds its own copy while the
    // routine is suspended.
    Routine Fetch(std::string url) {
        WebResult result = co_await WebRequest::Get(url);
        results.push_back(std::move(result));  // back on the frame loop: no lock needed
    }
};

// Sets the addresses before the first Step, because Start reads them. After 20 s it returns what
// has arrived so far, and the size check in the calling test fails instead of the loop hanging.
std::vector<WebResult> RunFetcher(std::vector<std::string> urls) {
    World world;
    Fetcher& fetcher = world.CreateGameObject("fetcher").AddComponent<Fetcher>();
    fetcher.urls = std::move(urls);
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (fetcher.results.size() < fetcher.urls.size() && std::chrono::steady_clock::now() < giveUp) {
        world.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(1ms);
    }
    return fetcher.results;
}

TEST(WebRequestTest, ARoutineResumesWithTheResult) {
    TinyServer server;
    const std::vector<WebResult> results = RunFetcher({server.Url("/echo/one")});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].body, "/echo/one");
}

TEST(WebRequestTest, SeveralRequestsAreOutstandingAtOnce) {
    // Each /gate request is answered only while all three wait together, so three "together" replies
    // show that no request waited for another to finish.
    TinyServer server(3);
    // Sent one after another, the first request would wait its 5 s with the count at 1 and come
    // back as "alone".
    const std::vector<WebResult> results = RunFetcher({server.Url("/gate"), server.Url("/gate"), server.Url("/gate")});
    ASSERT_EQ(results.size(), 3u);
    for (const WebResult& result : results) EXPECT_EQ(result.body, "together");
}

}  // namespace
