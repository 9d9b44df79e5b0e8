/*
 * Checks an address and passes it to the system handler if one is set, logging and tracing the
 * outcome, refusals included.
 */
#include "Platform/Services/OpenUrl.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Platform/Core/World.h"

bool OpenUrl::IsOpenable(const std::string& url) {
    static constexpr std::array<std::string_view, 4> schemes{"http://", "https://", "market://", "itms-apps://"};
    const bool knownScheme = std::any_of(schemes.begin(), schemes.end(), [&](std::string_view scheme) {
        return url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0;
    });
    // No spaces or control bytes: the address goes to the system as one word.
    const bool plain = std::all_of(url.begin(), url.end(), [](char c) {
        // Read as unsigned, bytes above 0x7F pass; a signed char would make them negative and fail
        // the test.
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7F;
    });
    return knownScheme && plain;
}

bool OpenUrl::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        world.log.Error("Refusing to open an address that is not a web or store page");
        world.trace.Record("openUrl", {{"url", url}, {"opened", false}});
        return false;
    }
    // Without a handler the request counts as opened, so headless callers follow the success path.
    const bool opened = systemHandler ? systemHandler(url) : true;
    world.log.Info((systemHandler ? "Opening " : "Would open ") + url + (opened ? "" : " (the system refused)"));
    world.trace.Record("openUrl", {{"url", url}, {"opened", opened}});
    return opened;
}
