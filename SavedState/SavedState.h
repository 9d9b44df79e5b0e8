#pragma once

#include "SavedState/SavedKeys.h"

#include <cstdint>
#include <string>
#include <string_view>

class Store;

// Typed access to the saved game: each key brings its own kind and default, so no caller spells
// either twice.
class SavedState {
public:
    explicit SavedState(Store& store) : store(store) {}

    std::int32_t Get(const IntKey& key) const;
    std::int32_t Get(const FamilyKey& key) const;
    float Get(const FloatKey& key) const;
    std::string Get(const StringKey& key) const;

    void Set(const IntKey& key, std::int32_t value);
    void Set(const FamilyKey& key, std::int32_t value);
    void Set(const FloatKey& key, float value);
    void Set(const StringKey& key, std::string_view value);

    // Read-modify-write from the key's default; returns the new value. It stops at the int32
    // limits rather than wrapping around.
    std::int32_t Add(const IntKey& key, std::int32_t delta);
    std::int32_t Add(const FamilyKey& key, std::int32_t delta);

    // The player's name as it may be shown and sent: one line of at most kLongestUsername
    // characters, whatever the file holds; the default name when nothing is left of it.
    std::string Username() const;

    // Ownership as it is read: a crafted or stale selection never gives what was not bought.
    // The first character is everyone's; the others are owned once bought.
    bool OwnsCharacter(int characterIndex) const;
    // The selected character when it is owned, else the first.
    std::int32_t SelectedCharacter() const;
    // The character wears its dark skin only when it is selected and bought.
    bool WearsDarkSkin(int characterIndex) const;

    // True when a change made now will be saved. Nothing paid for, rewarded or owned changes
    // while it is false: it would be lost, or given twice when the file opens later.
    bool CanSave() const;

    // Erases every entry of the store, the services' own included.
    void EraseAll();

private:
    std::int32_t AddInt(std::string_view name, std::int32_t fallback, std::int32_t delta);

    Store& store;
};
