#pragma once
#include <atomic>
#include <cstdint>

// A small dense number for each class of one family (component classes, server classes), handed
// out the first time the class is named, so that finding a class's entry is an index or an integer
// compare instead of a search of the class's run-time type.
template <class Family>
class DenseTypeIds {
public:
    template <class T>
    static uint32_t Of() {
        static const uint32_t id = next.fetch_add(1, std::memory_order_relaxed);
        return id;
    }

private:
    inline static std::atomic<uint32_t> next{0};
};

using ComponentTypeId = uint32_t;

namespace ComponentTypes {

struct Family;

template <class T>
ComponentTypeId Of() {
    return DenseTypeIds<Family>::Of<T>();
}

}  // namespace ComponentTypes
