#include "Platform/Services/WebRequest.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct SplitUrl {
    std::string origin;  // scheme://host[:port]
    std::string target;  // path and query, starting with "/"
};

std::optional<SplitUrl> Split(const std::string& url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    const std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    const std::size_t targetStart = url.find('/', schemeEnd + 3);
    SplitUrl split;
    // Without a slash after the host, targetStart is npos and substr takes the whole URL as the
    // origin.
    split.origin = url.substr(0, targetStart);
    split.target = targetStart == std::string::npos ? "/" : url.substr(targetStart);
    if (split.origin.size() == schemeEnd + 3) return std::nullopt;  // no host
    return split;
}

std::string DescribeFailure(httplib::Error error, bool pastDeadline) {
    switch (error) {
        case httplib::Error::ConnectionTimeout:
        // The progress callback in GetNow cancels the transfer only once the deadline has passed,
        // so a cancelled request is a time-out.
        case httplib::Error::Canceled: return "Request timed out";
        case httplib::Error::Read:
            // A read error can mean a socket time-out or a dropped connection; the deadline tells
            // them apart.
            return pastDeadline ? "Request timed out" : "Connection closed before the reply was complete";
        case httplib::Error::Connection: return "Could not connect";
        case httplib::Error::Write: return "Could not send the request";
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
        case httplib::Error::SSLServerVerification: return "Secure connection failed";
        case httplib::Error::ExceedRedirectCount: return "Too many redirects";
        default: return "Request failed: " + httplib::to_string(error);
    }
}

// Stops the client's request at the deadline, from a thread of its own: a reply whose every byte
// comes just before the socket's time-out would otherwise hold the request for ever.
class Deadline {
public:
    Deadline(httplib::Client& client, Clock::time_point deadline)
        : watcher([this, &client, deadline] {
              std::unique_lock lock(mutex);
              if (!finished.wait_until(lock, deadline, [this] { return done; })) client.stop();
          }) {}
    ~Deadline() {
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        finished.notify_one();
        watcher.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher;  // last: it starts once the rest is ready
};

std::string StatusLine(const httplib::Response& response) {
    std::string line =
        (response.version.empty() ? std::string("HTTP/1.1") : response.version) + " " + std::to_string(response.status);
    if (!response.reason.empty()) line += " " + response.reason;
    return line;
}

}  // namespace

BackgroundJob<WebResult> WebRequest::Get(std::string url, std::chrono::milliseconds timeout) {
    // The job owns its copy of the URL, so the caller's string need not outlive the call.
    return RunInBackground<WebResult>([url = std::move(url), timeout] { return GetNow(url, timeout); });
}

WebResult WebRequest::GetNow(const std::string& url, std::chrono::milliseconds timeout) {
    WebResult result;
    const std::optional<SplitUrl> split = Split(url);
    if (!split) {
        result.error = "Invalid URL";
        return result;
    }
    httplib::Client client(split->origin);
    if (!client.is_valid()) {
        result.error = "Invalid URL";
        return result;
    }
    // The caller has escaped the path already; httplib's own escaping would turn "+" into "%2B".
    client.set_url_encode(false);
    client.set_follow_location(true);
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);

    // The socket time-outs bound each wait; the deadline bounds the whole request, however slowly
    // its headers or body trickle in, and the length bounds a reply that never ends.
    const Clock::time_point deadline = Clock::now() + timeout;
    const Deadline watchdog(client, deadline);
    std::string body;
    bool tooLong = false;
    const httplib::Result response = client.Get(
        split->target, [](const httplib::Response&) { return true; },
        [&](const char* data, std::size_t length) {
            tooLong = body.size() + length > WebRequest::kLongestReply;
            if (!tooLong) body.append(data, length);
            return !tooLong && Clock::now() < deadline;
        });
    if (tooLong) {
        result.error = "Reply longer than " + std::to_string(WebRequest::kLongestReply) + " bytes";
        return result;
    }
    if (!response) {
        result.error = DescribeFailure(response.error(), Clock::now() >= deadline);
        return result;
    }
    result.status = response->status;
    result.body = std::move(body);
    result.ok = response->status < 400;
    if (!result.ok) result.error = StatusLine(*response);
    return result;
}
