#include "SavedState/SavedState.h"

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

std::int32_t SavedState::AddInt(std::string_view name, std::int32_t fallback, std::int32_t delta) {
    return store.AddInt(name, fallback, delta);
}

void SavedState::EraseAll() { store.DeleteAll(); }

bool SavedState::CanSave() const { return store.IsOpenForWriting(); }
