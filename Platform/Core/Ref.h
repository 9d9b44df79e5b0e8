#pragma once
#include <cassert>
#include <memory>
#include <type_traits>

#include "Platform/Core/Object.h"

// A weak reference to a game object or component. It reads as absent once the target is destroyed,
// so every reference that outlives a call is a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) weak = std::shared_ptr<T>(target->weak_from_this().lock(), target);
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : weak(other.Weak()) {}

    T* Get() const { return weak.lock().get(); }
    explicit operator bool() const { return !weak.expired(); }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferenced an absent Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { weak.reset(); }

    const std::weak_ptr<T>& Weak() const { return weak; }

private:
    std::weak_ptr<T> weak;
};
