#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A request as the leaderboard reads it, whichever HTTP front it came through. Valid for the handler's
// call only: the views are into the front's own buffers.
struct HttpRequest {
    std::string_view method;
    std::string_view target;  // raw, as sent: nothing is decoded
    int refusal = 0;  // non-zero: the request broke the protocol or the limits; answer with this status
    // The only headers anyone reads: what the page's files are chosen by. Empty when not sent.
    std::string_view acceptEncoding;
    std::string_view ifNoneMatch;
};

struct HttpReply {
    int status = 200;
    std::shared_ptr<const std::string> body;  // null is empty; one body may go out to many connections
    std::string allow;  // the Allow header of a 405, empty otherwise
    std::string contentType;  // empty: plain UTF-8 text, as every leaderboard answer is
    std::vector<std::pair<std::string, std::string>> headers;  // further headers, as they go out
};

// Why a front could not listen, in the words the operator and the game's note both use.
std::string CannotListenReason(const std::string& address, int port);
// The address as a URL's host: an IPv6 address in brackets ("[::1]"), any other as it is.
std::string UrlHost(const std::string& address);
