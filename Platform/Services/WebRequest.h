#pragma once
#include "Platform/Core/Routine.h"

#include <chrono>
#include <cstddef>
#include <string>

// What a finished request reports. `error` is empty exactly when `ok`; otherwise it reads like
// "HTTP/1.1 404 Not Found", "Could not connect" or "Request timed out". `status` is 0 when no reply came.
struct WebResult {
    bool ok = false;
    int status = 0;
    std::string body;
    std::string error;
};

// HTTP GET, no body and no extra headers. The URL is sent as it is: escape path segments with EscapeURL.
//
//   WebResult result = co_await WebRequest::Get(url);
//
// The request runs on a worker thread when awaited and the routine resumes on the frame loop.
// Each request is independent, so several may be outstanding at once.
class WebRequest {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{10'000};
    // The longest reply read: the game asks for short lists, and a reply past this is an error.
    static constexpr std::size_t kLongestReply = 1 << 20;

    static BackgroundJob<WebResult> Get(std::string url, std::chrono::milliseconds timeout = kDefaultTimeout);

    // The same request on the calling thread, blocking until it completes or times out.
    static WebResult GetNow(const std::string& url, std::chrono::milliseconds timeout = kDefaultTimeout);
};
