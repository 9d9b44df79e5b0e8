#pragma once
#include <cstdint>

// A small dense number for each component class, handed out the first time the class is named, so
// that type checks are an integer compare instead of a search of the class's run-time type.
using ComponentTypeId = uint32_t;

namespace ComponentTypes {

ComponentTypeId Next();

template <class T>
ComponentTypeId Of() {
    static const ComponentTypeId id = Next();
    return id;
}

}  // namespace ComponentTypes
