#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Every target reads its input as text, the way the game reads the files it stands for.
inline std::string_view FuzzText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken property ends the run the way a sanitizer does, so the fuzzer keeps the input.
[[noreturn]] void FuzzFailure(const char* what);
#define FUZZ_REQUIRE(condition)                    \
    do {                                           \
        if (!(condition)) FuzzFailure(#condition); \
    } while (false)
