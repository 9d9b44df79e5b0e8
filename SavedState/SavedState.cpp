/*
 * Reads and writes saved values through the store that the object holds by reference, taking the
 * entry's name and default from the key. The questions about characters and skins are answered
 * from those same reads. Nothing is cached here, so an answer reflects the store at the moment of
 * the call.
 */
#include "SavedState/SavedState.h"

#include "Platform/Core/Utf8.h"
#include "Platform/Store/Store.h"


std::int32_t SavedState::Get(const IntKey& key) const { return store.GetInt(key.name, key.fallback); }

std::int32_t SavedState::Get(const FamilyKey& key) const { return store.GetInt(key.name, key.fallback); }

float SavedState::Get(const FloatKey& key) const { return store.GetFloat(key.name, key.fallback); }

std::string SavedState::Get(const StringKey& key) const { return store.GetString(key.name, key.fallback); }

void SavedState::Set(const IntKey& key, std::int32_t value) { store.SetInt(key.name, value); }

void SavedState::Set(const FamilyKey& key, std::int32_t value) { store.SetInt(key.name, value); }

void SavedState::Set(const FloatKey& key, float value) { store.SetFloat(key.name, value); }

void SavedState::Set(const StringKey& key, std::string_view value) { store.SetString(key.name, value); }

std::int32_t SavedState::Add(const IntKey& key, std::int32_t delta) { return AddInt(key.name, key.fallback, delta); }

std::int32_t SavedState::Add(const FamilyKey& key, std::int32_t delta) { return AddInt(key.name, key.fallback, delta); }

// The two key types differ, but the store needs just the name and the default, so both Add
// overloads end here.
std::int32_t SavedState::AddInt(std::string_view name, std::int32_t fallback, std::int32_t delta) {
    return store.AddInt(name, fallback, delta);
}

std::string SavedState::Username() const {
    std::string name = OneLineText(Get(SavedKeys::Username), SavedKeys::kLongestUsername);
    // Emptiness is tested after the cleaning, since a stored name can be non-empty and still have
    // nothing left.
    return name.empty() ? std::string(SavedKeys::Username.fallback) : name;
}

// Exactly 1 counts as bought. An index outside 0 to 2 is not owned, so SelectedCharacter turns a
// stored 7 or -1 into 0.
bool SavedState::OwnsCharacter(int characterIndex) const {
    switch (characterIndex) {
        case 0: return true;
        case 1: return Get(SavedKeys::Girl) == 1;
        case 2: return Get(SavedKeys::Hero) == 1;
        default: return false;
    }
}

std::int32_t SavedState::SelectedCharacter() const {
    const std::int32_t selected = Get(SavedKeys::SelectedPlayer);
    return OwnsCharacter(selected) ? selected : 0;
}

bool SavedState::WearsDarkSkin(int characterIndex) const {
    // Both entries must be exactly 1: selected without bought gives false.
    return Get(PlayerSkinSelectedKey(characterIndex)) == 1 && Get(PlayerSkinKey(characterIndex)) == 1;
}

void SavedState::EraseAll() { store.DeleteAll(); }

bool SavedState::CanSave() const { return store.IsOpenForWriting(); }
