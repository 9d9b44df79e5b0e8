// Web requests in a page go through the browser's fetch: started on the frame loop, finished by the
// browser between frames, into the same results the desktop's requests give.
#include "Platform/Services/WebRequest.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

namespace {

using Finish = BackgroundJob<WebResult>::Finish;

struct Pending {
    Finish finish;
    std::chrono::steady_clock::time_point deadline;
};

WebResult ResultOf(const emscripten_fetch_t& fetch, bool pastDeadline) {
    WebResult result;
    result.status = fetch.status;
    if (fetch.status == 0) {
        // The browser tells a page no more than that no reply came.
        result.error = pastDeadline ? "Request timed out" : "Could not connect";
        return result;
    }
    result.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    result.ok = fetch.status < 400;
    if (!result.ok) {
        result.error = "HTTP/1.1 " + std::to_string(fetch.status);
        if (fetch.statusText[0] != '\0') result.error += std::string(" ") + fetch.statusText;
    }
    return result;
}

void Finished(emscripten_fetch_t* fetch) {
    const std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
    const WebResult result = ResultOf(*fetch, std::chrono::steady_clock::now() >= pending->deadline);
    emscripten_fetch_close(fetch);
    pending->finish(result);
}

void StartFetch(const std::string& url, std::chrono::milliseconds timeout, Finish finish) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        finish(WebResult{false, 0, {}, "Invalid URL"});
        return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(timeout.count());
    // The browser holds it until Finished takes it back.
    auto pending = std::make_unique<Pending>(Pending{std::move(finish), std::chrono::steady_clock::now() + timeout});
    attributes.userData = pending.release();
    attributes.onsuccess = Finished;
    attributes.onerror = Finished;
    emscripten_fetch(&attributes, url.c_str());
}

}  // namespace

BackgroundJob<WebResult> WebRequest::Get(std::string url, std::chrono::milliseconds timeout) {
    return BackgroundJob<WebResult>::FinishedLater(
        [url = std::move(url), timeout](Finish finish) { StartFetch(url, timeout, std::move(finish)); });
}

WebResult WebRequest::GetNow(const std::string&, std::chrono::milliseconds) {
    // A page cannot wait: its one thread is the one the reply arrives on.
    return WebResult{false, 0, {}, "A page cannot wait for a reply; await WebRequest::Get"};
}
