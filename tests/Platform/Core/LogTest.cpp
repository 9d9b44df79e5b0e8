#include "Platform/Core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// A line may carry text from a server or a file: nothing in it reaches a terminal as a command.
TEST(LogTest, ControlCharactersBidiMarksAndBrokenBytesAreSpelledOut) {
    const std::pair<std::string, std::string> cases[] = {
        {"HTTP/1.1 500 \x1B[2J\x1B[31mgone", "HTTP/1.1 500 \\x1B[2J\\x1B[31mgone"},
        {"two\nlines\r", "two\\x0Alines\\x0D"},
        {"name \xE2\x80\xAE" "evil", "name \\u202Eevil"},
        {"broken \xFF byte", "broken \\xFF byte"},
        {"caf\xC3\xA9 \xE3\x81\x82 \\ ok", "caf\xC3\xA9 \xE3\x81\x82 \\ ok"},
    };
    for (const auto& [written, kept] : cases) {
        Log log;
        log.SetEcho(false);
        log.Error(written);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, kept);
    }
}

}  // namespace
