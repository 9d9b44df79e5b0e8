#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// These tests draw without any display: SDL's offscreen video (Mesa's software renderer) and its
// dummy audio, unless the caller chose other drivers.
class OffscreenDrivers : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const ::testing::Environment* const kDrivers = ::testing::AddGlobalTestEnvironment(new OffscreenDrivers);

}  // namespace
