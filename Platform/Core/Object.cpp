/*
 * Numbers objects from 1 upward in order of construction.
 */
#include "Platform/Core/Object.h"

namespace {
uint64_t NextInstanceId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : instanceId(NextInstanceId()) {}
