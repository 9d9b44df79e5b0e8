#pragma once
#include <functional>
#include <utility>

// Process-wide fields that outlive scenes (Player.Instance, GameManager.isRevived, ...).
// Each registers how to return to its initial value, so tests can reset all of them at once.
void RegisterStaticReset(std::function<void()> reset);
void ResetRegisteredStatics();

template <class T>
class StaticField {
public:
    // A separate default constructor: GCC cannot use a default argument of a member of a class
    // that is still being defined, which is where these fields are declared.
    StaticField() : StaticField(T{}) {}
    explicit StaticField(T initialValue) : value(initialValue), initial(std::move(initialValue)) {
        RegisterStaticReset([this] { value = initial; });
    }
    StaticField(const StaticField&) = delete;
    StaticField& operator=(const StaticField&) = delete;

    StaticField& operator=(T newValue) {
        value = std::move(newValue);
        return *this;
    }
    operator const T&() const { return value; }
    const T& Get() const { return value; }
    T& Get() { return value; }
    // Chains through a held Ref or pointer: Player::Instance->Score().
    const T& operator->() const { return value; }
    // What a held Ref points at, or null once it is gone: Player::Instance.Target().
    auto* Target() const requires requires(const T& ref) { ref.Get(); }
    { return value.Get(); }

private:
    T value;
    T initial;
};
