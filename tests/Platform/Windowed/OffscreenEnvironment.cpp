#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/Support/TemporaryDirectory.h"

namespace {

// These tests draw without any display: SDL's offscreen video (Mesa's software renderer) and its
// dummy audio, unless the caller chose other drivers. Sound made for that device is cached in a
// folder of the run's own, never the user's.
class OffscreenDrivers : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        cache = std::make_unique<TemporaryDirectory>("lanedash-windowed-cache");
        setenv("XDG_CACHE_HOME", cache->path.c_str(), 1);
    }
    void TearDown() override { cache.reset(); }

private:
    std::unique_ptr<TemporaryDirectory> cache;
};

const ::testing::Environment* const kDrivers = ::testing::AddGlobalTestEnvironment(new OffscreenDrivers);

}  // namespace
