/*
 * Checks EscapeURL and UnescapeURL against a form-style rule: a space becomes a plus, letters,
 * digits and seven punctuation marks pass through, and other bytes become a percent sign with two
 * lowercase hex digits. ExpectedEscape states that rule a second time, so the escaper is compared
 * with something other than itself.
 */
#include "Platform/Core/UrlEscape.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

namespace {

// The rule, written out by classes of byte rather than by the escaper's own table.
std::string ExpectedEscape(int byte) {
    const std::string keptPunctuation = "()*-._~";
    if (byte == ' ') return "+";
    // The range test comes first, so isalnum, whose answer depends on the locale, is only asked
    // about printable ASCII.
    if (byte >= 0x20 && byte <= 0x7E &&
        (std::isalnum(byte) || keptPunctuation.find(static_cast<char>(byte)) != std::string::npos)) {
        return std::string(1, static_cast<char>(byte));
    }
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02x", byte);
    return escaped;
}

TEST(UrlEscapeTest, EveryByteFollowsTheRule) {
    int copied = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(EscapeURL(one), ExpectedEscape(byte)) << "byte " << byte;
        // A space does not count here, because it comes back as a plus.
        if (EscapeURL(one) == one) ++copied;
    }
    EXPECT_EQ(copied, 26 + 26 + 10 + 7);  // letters, digits and ()*-._~
}

TEST(UrlEscapeTest, EscapesNamesAsTheServiceExpects) {
    EXPECT_EQ(EscapeURL("Ann B"), "Ann+B");
    EXPECT_EQ(EscapeURL("a/b"), "a%2fb");
    EXPECT_EQ(EscapeURL("Username"), "Username");
    EXPECT_EQ(EscapeURL("1+1=2"), "1%2b1%3d2");
    EXPECT_EQ(EscapeURL("Zo\xc3\xab"), "Zo%c3%ab");
    EXPECT_EQ(EscapeURL(""), "");
    // The explicit length keeps the zero byte; the bare literal would end after "a".
    EXPECT_EQ(EscapeURL(std::string("a\0b", 3)), "a%00b");
}

TEST(UrlEscapeTest, EveryByteComesBackUnescaped) {
    std::string allBytes;
    for (int byte = 0; byte < 256; ++byte) allBytes += static_cast<char>(byte);
    EXPECT_EQ(UnescapeURL(EscapeURL(allBytes)), allBytes);
    // Decoding takes hex digits in either case, although escaping writes lowercase.
    EXPECT_EQ(UnescapeURL("a%2Fb%2fc+d"), "a/b/c d");
}

TEST(UrlEscapeTest, BrokenEscapesAreUnreadable) {
    for (const char* broken : {"%", "a%", "a%4", "%zz", "%4g", "%g4", "100%"}) {
        EXPECT_EQ(UnescapeURL(broken), std::nullopt) << broken;
    }
}

}  // namespace
