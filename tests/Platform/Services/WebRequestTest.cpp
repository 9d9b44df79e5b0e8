/*
 * Runs WebRequest against real HTTP servers on the loopback interface, both blocking through
 * GetNow and awaited through Get. One test talks to the leaderboard service; most others use
 * TinyServer, which listens on a thread of its own and can hold replies back. The awaited form is
 * driven by Fetcher, whose routines collect results while RunFetcher steps a world until all are
 * in or time is up.
 */
#include "Platform/Services/WebRequest.h"

#include "Platform/Core/Core.h"
#include "Platform/Core/UrlEscape.h"
#include "tests/Support/LeaderboardTestSupport.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A small HTTP server on a free loopback port: echoes the request target, answers slowly on /slow,
// and answers /gate only once `gateSize` requests wait there together.
class TinyServer {
public:
    // Routes are registered before the thread starts to listen. Binding happens here and not on
    // the thread, so `port` is known, and Url() usable, once the constructor returns.
    explicit TinyServer(int gateSize = 1) : gateSize(gateSize) {
        server.Get("/echo.*", [](const httplib::Request& request, httplib::Response& response) {
            // `target` is the raw request target; `path` would already be decoded and could not
            // show whether the escapes arrived unchanged.
            response.set_content(request.target, "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex);
            released.wait_for(lock, 5s, [this] { return stopping; });
            response.set_content("late", "text/plain");
        });
        server.Get("/gate", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex);
            ++waiting;
            released.notify_all();
            // Each arrival counts itself and wakes the others to look again. With a gate of 3, two
            // requests sleep until the third raises `waiting` to 3. The member needs `this->`
            // because the plain name means the constructor's parameter, which the lambda does not
            // capture.
            const bool together = released.wait_for(lock, 5s, [this] { return waiting >= this->gateSize || stopping; });
            response.set_content(together ? "together" : "alone", "text/plain");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~TinyServer() {
        {
            // Set under the lock, so a handler between its check and its sleep cannot miss the
            // wake-up. Held replies are let go before the server stops, and the join comes last
            // because the thread and its handlers use members that are destroyed right after this
            // body.
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port) + target; }

private:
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

    const WebResult bad = WebRequest::GetNow(base + kTestPrivateCode + "/add/Ann/lots");
    EXPECT_EQ(bad.error, "HTTP/1.1 400 Bad Request");
}

TEST(WebRequestTest, SendsTheEscapedTargetUntouched) {
    TinyServer server;
    const std::string target = "/echo/" + EscapeURL("Ann B+1 / 100%") + "/-5";
    const WebResult result = WebRequest::GetNow(server.Url(target));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, target);
    // A space turns into +, so a real + must become %2b to stay distinct; / becomes %2f and %
    // becomes %25. The final /-5 was added outside the escaped part.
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
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.error, "Could not connect");

    // Nothing at all, no scheme, a scheme other than HTTP, and no host: all give the same error
    // text.
    for (const char* url : {"", "127.0.0.1/lb/", "ftp://127.0.0.1/lb/", "http:///lb/"}) {
        EXPECT_EQ(WebRequest::GetNow(url).error, "Invalid URL") << url;
    }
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
    // Read once in Start, so the list must be filled before the first frame step.
    std::vector<std::string> urls;
    std::vector<WebResult> results;

    void Start() override {
        for (const std::string& url : urls) StartCoroutine(Fetch(url));
    }

private:
    // Taken by value, so the coroutine frame owns its url for as long as the request is awaited.
    Routine Fetch(std::string url) {
        WebResult result = co_await WebRequest::Get(url);
        results.push_back(std::move(result));  // back on the frame loop: no lock needed
    }
};

// May return fewer results than urls once the 20 s are over, so callers check the size before they
// index.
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
    // Sent one after another, the first two would at best sit out their 5 s each and come back as
    // "alone".
    const std::vector<WebResult> results = RunFetcher({server.Url("/gate"), server.Url("/gate"), server.Url("/gate")});
    ASSERT_EQ(results.size(), 3u);
    for (const WebResult& result : results) EXPECT_EQ(result.body, "together");
}

}  // namespace
