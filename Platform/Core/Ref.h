#pragma once
#include <cassert>
#include <memory>
#include <type_traits>

#include "Platform/Core/Object.h"

// A weak reference to a game object or component. It reads as absent once the target is destroyed,
// so every reference that outlives a call is a Ref. Objects live and die on the frame loop's thread
// only, so a reference that has not expired may hand out its pointer without locking the owner: a
// check instead of two atomic updates on every read.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : target(object) {
        if (object) weak = std::shared_ptr<T>(object->weak_from_this().lock(), object);
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : target(other.Get()), weak(other.Weak()) {}

    T* Get() const { return weak.expired() ? nullptr : target; }
    explicit operator bool() const { return !weak.expired(); }
    T* operator->() const {
        T* found = Get();
        assert(found && "dereferenced an absent Ref");
        return found;
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        target = nullptr;
        weak.reset();
    }

    const std::weak_ptr<T>& Weak() const { return weak; }

private:
    T* target = nullptr;  // meaningful only while weak has not expired
    std::weak_ptr<T> weak;
};
