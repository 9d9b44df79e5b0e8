#pragma once
#include <functional>
#include <string>

class World;

// Opens a web address for the player: the system browser in the windowed face (which sets the
// handler), a log line in the headless one. Every request is logged and traced either way.
//
//   world.Server<OpenUrl>().Open(settings.storePageUrl);
class OpenUrl {
public:
    // True when the address was handed to the system.
    using Handler = std::function<bool(const std::string& url)>;

    explicit OpenUrl(World& world) : world(world) {}

    void SetHandler(Handler handler) { systemHandler = std::move(handler); }
    // Only web and store addresses (http, https, market, itms-apps) are opened; anything else is
    // refused with an error line. False when refused or the system could not open it.
    bool Open(const std::string& url);

    static bool IsOpenable(const std::string& url);

private:
    World& world;
    Handler systemHandler;
};
