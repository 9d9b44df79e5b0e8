/*
 * Words a listening address for people and programs: as the host of a URL, and in the message when
 * listening fails.
 */
#include "Server/Leaderboard/Core/HttpMessage.h"

std::string UrlHost(const std::string& address) {
    return address.find(':') == std::string::npos ? address : "[" + address + "]";
}

std::string CannotListenReason(const std::string& address, int port) {
    return "cannot listen on " + address + " port " + std::to_string(port) +
           " (is the port in use, or the address not this machine's?)";
}
