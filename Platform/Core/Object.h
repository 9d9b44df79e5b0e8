#pragma once
#include <cstdint>
#include <memory>

// Common base of game objects and components: identity and weak referencing.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return instanceId; }
    // Destroy was asked for; the object goes away at the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

private:
    friend class World;
    uint64_t instanceId;
    bool destroyPending = false;
};
