/*
 * Starts a real leaderboard server on loopback over a temporary web folder and checks the
 * statuses, headers and bodies it sends for files in that folder. MakePage lays the folder out,
 * the fixture points a server at it, and most tests go through Fetch, which leaves targets
 * unescaped and bodies undecoded. HEAD and POST use a raw socket so that the exact reply bytes can
 * be checked. Expected bodies come from the same constants and the same seeded generator that
 * filled the folder.
 */
#include "tests/Support/LeaderboardTestSupport.h"
#include "tests/Support/TestFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace {

namespace fs = std::filesystem;

// One reply, copied out of the client's result. The status stays -1 when no reply came, so a dead
// connection fails a status check instead of passing for some HTTP answer.
struct Fetched {
    int status = -1;
    httplib::Headers headers;
    std::string body;

    // An absent header reads as an empty string, which lets tests check for absence with a plain
    // comparison to "". The lookup ignores the case of the name, as httplib's header map does.
    std::string Header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? "" : found->second;
    }
};

std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    // 15 is the largest window, and adding 16 makes zlib accept only a gzip wrapper, so a raw or
    // zlib-wrapped deflate body fails here.
    EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    std::string plain;
    char out[65536];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    // Each pass hands inflate a fresh 64 KiB output buffer and keeps what was filled. A truncated
    // body ends the loop with an error code rather than spinning, and the check for Z_STREAM_END
    // then reports it.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = sizeof out;
        result = inflate(&stream, Z_NO_FLUSH);
        plain.append(out, sizeof out - stream.avail_out);
    }
    inflateEnd(&stream);
    EXPECT_EQ(result, Z_STREAM_END);
    return plain;
}

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    WriteTestFile(file, bytes);
}

// Bytes gzip cannot shrink, as a packed game's data mostly is.
std::string Noise(std::size_t size) {
    // The fixed seed makes two calls with one size return identical bytes, so a test can rebuild
    // the expected body instead of reading the file back.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// The long runs of spaces and slashes make both texts shrink well under gzip. The script is 21 +
// 4000 = 4021 bytes.
const std::string kPage = "<!doctype html><title>Lanedash</title>" + std::string(2000, ' ') + "<canvas></canvas>";
const std::string kScript = "const lanedash = {};\n" + std::string(4000, '/');

// A built page, with what must never be served beside it: a file outside, a hidden file, links out.
fs::path MakePage(const TemporaryDirectory& directory) {
    const fs::path web = directory / "web";
    Write(web / "index.html", kPage);
    Write(web / "lanedash.js", kScript);
    // The explicit length of 8 keeps the zero bytes that would otherwise end the literal early.
    // The file is 8 + 3000 = 3008 bytes, the Content-Length the HEAD test expects.
    Write(web / "lanedash.wasm", std::string("\0asm\1\0\0\0", 8) + std::string(3000, '\0'));
    Write(web / "lanedash.data", Noise(3 * 1024 * 1024));  // more than one piece of a reply
    Write(web / "lanedash.3fa2b7c9.js", kScript);
    Write(web / "fonts" / "index.html", "fonts");
    Write(web / ".settings.json", "{\"secret\": 1}");
    Write(directory / "outside.txt", "outside");
    // Three links with different targets: one leaves the folder, one reaches a hidden file through
    // a visible name, and one stays on a plain file inside. Only the last is expected to be
    // served.
    fs::create_symlink(directory / "outside.txt", web / "out.txt");
    fs::create_symlink(web / ".settings.json", web / "hidden.txt");
    fs::create_symlink(web / "lanedash.js", web / "same.js");
    return web;
}

// Each test gets its own folder, database and running server, so a test may rewrite or delete page
// files without disturbing the others.
class WebFilesTest : public ::testing::Test {
protected:
    LeaderboardOptions Options() const {
        // The database sits beside the web folder, not in it, so it is not among the files
        // offered.
        LeaderboardOptions options = TestLeaderboardOptions((directory / "leaderboard.db").string());
        options.webFolder = web.string();
        return options;
    }

    Fetched Fetch(const std::string& target, const httplib::Headers& headers = {}) const {
        httplib::Client client("127.0.0.1", leaderboard.Port());
        // Targets such as "/%2e%2e/outside.txt" must reach the server exactly as written; encoding
        // them again would test a different path.
        client.set_url_encode(false);
        client.set_decompress(false);  // the bytes as sent
        const httplib::Result result = client.Get(target, headers);
        if (!result) return {};
        return {result->status, result->headers, result->body};
    }

    // The order of these three members matters: Options reads the directory and the web path, so
    // both must exist before the server is built. Destruction runs in reverse, so the server goes
    // before its files do.
    TemporaryDirectory directory;
    fs::path web = MakePage(directory);
    RunningLeaderboard leaderboard{Options()};
};

TEST_F(WebFilesTest, ServesEachFileWithItsTypeAndCaching) {
    struct Case {
        std::string target;
        std::string contentType;
        std::string cacheControl;
    };
    // A target is cacheable for a year (31536000 seconds is 365 days) when its name carries a hash
    // or its query a version. Other queries, such as seed and autoplay, leave it at no-cache, so
    // the browser asks again each time.
    const std::vector<Case> cases = {
        {"/", "text/html; charset=utf-8", "no-cache"},
        {"/index.html?seed=3&autoplay=1", "text/html; charset=utf-8", "no-cache"},
        {"/lanedash.js", "text/javascript; charset=utf-8", "no-cache"},
        {"/lanedash.wasm", "application/wasm", "no-cache"},
        {"/lanedash.data", "application/octet-stream", "no-cache"},
        {"/lanedash.3fa2b7c9.js", "text/javascript; charset=utf-8", "public, max-age=31536000, immutable"},
        {"/lanedash.js?v=0.9.0", "text/javascript; charset=utf-8", "public, max-age=31536000, immutable"},
        {"/same.js", "text/javascript; charset=utf-8", "no-cache"},  // a link that stays inside
        {"/fonts/", "text/html; charset=utf-8", "no-cache"},
    };
    for (const Case& expected : cases) {
        const Fetched fetched = Fetch(expected.target);
        EXPECT_EQ(fetched.status, 200) << expected.target;
        EXPECT_EQ(fetched.Header("Content-Type"), expected.contentType) << expected.target;
        EXPECT_EQ(fetched.Header("Cache-Control"), expected.cacheControl) << expected.target;
        EXPECT_EQ(fetched.Header("X-Content-Type-Options"), "nosniff") << expected.target;
        EXPECT_EQ(fetched.Header("Content-Encoding"), "") << expected.target;
    }
    EXPECT_EQ(Fetch("/").body, kPage);
    EXPECT_EQ(Fetch("/lanedash.data").body, Noise(3 * 1024 * 1024));
}

TEST_F(WebFilesTest, NothingOutsideThePlainFilesIsServed) {
    // Absent files, a folder without its closing slash, hidden files, escaping links and climbing
    // paths must all get the same status and body, so a reply doesn't tell which reason applied.
    // "/lb.html" only starts like a board target and is looked up as a file.
    for (const char* target : {"/missing.js", "/fonts", "/.settings.json", "/out.txt", "/hidden.txt", "/../outside.txt",
                               "/%2e%2e/outside.txt", "/fonts/..%2f..%2foutside.txt", "/lb.html"}) {
        const Fetched fetched = Fetch(target);
        EXPECT_EQ(fetched.status, 404) << target;
        EXPECT_EQ(fetched.body, "Not found\n") << target;
    }
}

TEST_F(WebFilesTest, GzipsForClientsThatTakeIt) {
    // Accept-Encoding, and whether the script comes gzipped
    const std::vector<std::pair<std::string, bool>> cases = {
        {"gzip, deflate, br", true},
        {"br;q=1.0, gzip;q=0.8", true},
        {"*", true},
        {"x-gzip", true},
        {"gzip;q=0", false},
        {"gzip;q=0.000, *", false},
        {"*;q=0", false},
        {"gzip;q=nonsense", false},
        {"deflate, br", false},
        {"identity", false},
    };
    // A zero weight refuses gzip, and an entry naming gzip outranks "*", so "gzip;q=0.000, *" gets
    // the plain script. A weight that doesn't parse also counts as a refusal.
    for (const auto& [acceptEncoding, gzipped] : cases) {
        const Fetched fetched = Fetch("/lanedash.js", {{"Accept-Encoding", acceptEncoding}});
        ASSERT_EQ(fetched.status, 200) << acceptEncoding;
        // Vary is expected on the plain reply too: a shared cache that stored it without Vary
        // could hand it to clients with other encodings, or the reverse.
        EXPECT_EQ(fetched.Header("Vary"), "Accept-Encoding") << acceptEncoding;
        EXPECT_EQ(fetched.Header("Content-Encoding"), gzipped ? "gzip" : "") << acceptEncoding;
        EXPECT_EQ(gzipped ? Gunzip(fetched.body) : fetched.body, kScript) << acceptEncoding;
        if (gzipped) {
            // The limit is 4021 / 10 = 402 bytes, which the run of slashes easily meets.
            EXPECT_LT(fetched.body.size(), kScript.size() / 10) << acceptEncoding;
        }
    }
    // What gzip cannot shrink goes as it is, whatever the client takes.
    const Fetched noise = Fetch("/lanedash.data", {{"Accept-Encoding", "gzip"}});
    EXPECT_EQ(noise.Header("Content-Encoding"), "");
    // With just one form of this file to send, the reply does not depend on Accept-Encoding.
    EXPECT_EQ(noise.Header("Vary"), "");
    EXPECT_EQ(noise.body.size(), 3u * 1024 * 1024);
}

TEST_F(WebFilesTest, ARevalidationOfAnUnchangedFileIsNotModified) {
    const Fetched plain = Fetch("/lanedash.js");
    const Fetched gzipped = Fetch("/lanedash.js", {{"Accept-Encoding", "gzip"}});
    const std::string tag = plain.Header("ETag");
    // The cases below build header values around this tag, so an empty or unquoted one stops the
    // test here.
    ASSERT_TRUE(tag.starts_with('"') && tag.ends_with('"')) << tag;
    EXPECT_NE(gzipped.Header("ETag"), tag);  // another body, so another validator
    EXPECT_EQ(Fetch("/same.js").Header("ETag"), tag);

    const std::vector<std::pair<std::string, int>> cases = {
        {tag, 304},
        {"W/" + tag, 304},
        {"\"other\", " + tag, 304},
        {"*", 304},
        {"\"other\"", 200},
        {gzipped.Header("ETag"), 200},  // not what a client without gzip holds
    };
    // A weak prefix, a place in a list and "*" all count as a match. Even a 304 has to repeat the
    // current tag, while its body is empty.
    for (const auto& [ifNoneMatch, status] : cases) {
        const Fetched fetched = Fetch("/lanedash.js", {{"If-None-Match", ifNoneMatch}});
        EXPECT_EQ(fetched.status, status) << ifNoneMatch;
        EXPECT_EQ(fetched.body, status == 304 ? "" : kScript) << ifNoneMatch;
        EXPECT_EQ(fetched.Header("ETag"), tag) << ifNoneMatch;
    }
    // The encoding is chosen before the tags are compared: the gzip tag that got a 200 above
    // matches once the client also accepts gzip.
    const Fetched gzippedAgain = Fetch("/lanedash.js", {{"Accept-Encoding", "gzip"}, {"If-None-Match", gzipped.Header("ETag")}});
    EXPECT_EQ(gzippedAgain.status, 304);
    EXPECT_EQ(gzippedAgain.Header("Content-Encoding"), "gzip");
}

TEST_F(WebFilesTest, APageRebuiltUnderTheServiceIsServedNew) {
    const std::string oldTag = Fetch("/lanedash.js").Header("ETag");
    const std::string rebuilt = "const lanedash = {version: 2};\n";
    Write(web / "lanedash.js", rebuilt);
    // Moving the time on by a second makes it differ from the first write's even where the file
    // system's clock is too coarse to separate the two.
    fs::last_write_time(web / "lanedash.js", fs::last_write_time(web / "lanedash.js") + std::chrono::seconds(1));
    const Fetched fetched = Fetch("/lanedash.js", {{"If-None-Match", oldTag}});
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, rebuilt);
    EXPECT_NE(fetched.Header("ETag"), oldTag);
    // Once the file is gone the answer must be 404, not a copy remembered from the earlier
    // requests.
    fs::remove(web / "lanedash.js");
    EXPECT_EQ(Fetch("/lanedash.js").status, 404);
}

TEST_F(WebFilesTest, HeadSaysWhatAGetWouldHaveAndOtherMethodsAreRefused) {
    RawConnection head(leaderboard.Port());
    // "Connection: close" is what lets ReadUntilClosed return the reply; on a connection kept open
    // it would time out and yield nothing.
    ASSERT_TRUE(head.Send("HEAD /lanedash.wasm HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    const std::string reply = head.ReadUntilClosed().value_or("");
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK\r\n")) << reply;
    EXPECT_NE(reply.find("Content-Type: application/wasm\r\n"), std::string::npos) << reply;
    EXPECT_NE(reply.find("Content-Length: 3008\r\n"), std::string::npos) << reply;
    EXPECT_TRUE(reply.ends_with("\r\n\r\n")) << reply;  // and no body

    RawConnection post(leaderboard.Port());
    ASSERT_TRUE(post.Send("POST /index.html HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nConnection: close\r\n\r\nhi"));
    const std::string refused = post.ReadUntilClosed().value_or("");
    EXPECT_TRUE(refused.starts_with("HTTP/1.1 405 ")) << refused;
    EXPECT_NE(refused.find("Allow: GET, HEAD\r\n"), std::string::npos) << refused;
}

TEST_F(WebFilesTest, TheBoardAnswersBesideThePageAndBothAreLogged) {
    EXPECT_EQ(leaderboard.Add("Ann", "120"), std::make_pair(200, std::string("OK")));
    EXPECT_EQ(leaderboard.Top(), "Ann|120\n");
    EXPECT_EQ(Fetch("/lb/").status, 404);  // the board's own answer, not a page
    // An unknown board target gives the same body, which shows that "/lb/" was not looked up as a
    // folder with an index page.
    EXPECT_EQ(Fetch("/lb/").body, Fetch("/lb/nothing").body);
    EXPECT_EQ(Fetch("/").status, 200);
    // Log flushes the server's access log before copying it, so the line for the request just made
    // is present. The spaces around "/" in the search keep longer targets from matching.
    const std::vector<std::string> log = leaderboard.Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) { return line.find(" GET / 200 ") != std::string::npos; }));
}

TEST(WebFilesFolderTest, AServiceWithoutAPageAnswersOnlyTheBoard) {
    // The page exists on disk here, but the first server is given only a database, so its files
    // must stay unreachable.
    TemporaryDirectory directory;
    const fs::path web = MakePage(directory);
    RunningLeaderboard board((directory / "leaderboard.db").string());
    httplib::Client client("127.0.0.1", board.Port());
    EXPECT_EQ(client.Get("/index.html")->status, 404);

    LeaderboardOptions options = TestLeaderboardOptions((directory / "other.db").string());
    options.webFolder = (directory / "missing").string();
    // A web folder that is missing, or is really a file, has to fail in the constructor, before
    // anything is started.
    EXPECT_THROW(LeaderboardServer(options, nullptr), std::runtime_error);
    options.webFolder = (web / "index.html").string();
    EXPECT_THROW(LeaderboardServer(options, nullptr), std::runtime_error);
}

}  // namespace
