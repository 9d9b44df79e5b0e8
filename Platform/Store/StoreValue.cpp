/*
 * Indexes the names by variant alternative, so both must keep the same order.
 */
#include "Platform/Store/StoreValue.h"

#include <array>

std::string_view StoreKindName(const StoreValue& value) {
    static constexpr std::array<std::string_view, 3> names{"int", "float", "string"};
    return names[value.index()];
}
