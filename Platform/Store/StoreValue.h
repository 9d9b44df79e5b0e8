#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// A stored value: a 32-bit integer, a 32-bit float or a string. The alternative is its kind.
using StoreValue = std::variant<std::int32_t, float, std::string>;

// The kind as the database spells it: "int", "float" or "string".
std::string_view StoreKindName(const StoreValue& value);

struct StoreEntry {
    std::string key;
    StoreValue value;
};
