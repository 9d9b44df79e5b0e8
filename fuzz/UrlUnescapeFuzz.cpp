#include "Platform/Core/UrlEscape.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = FuzzText(data, size);
    UnescapeURL(bytes);
    // Whatever a player types comes back whole from its escaped form.
    const std::optional<std::string> back = UnescapeURL(EscapeURL(bytes));
    FUZZ_REQUIRE(back && *back == bytes);
    return 0;
}
