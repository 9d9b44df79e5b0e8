#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Statics.h"
#include "Platform/Core/World.h"

// Start-up of an object that serves the whole launch: the first of its kind publishes itself in
// its static field and survives scene loads; a later one (a scene that brought its own) destroys
// its object. Returns whether this one is kept.
template <class T>
bool KeepFirstInstance(T& candidate, StaticField<Ref<T>>& instance) {
    if (instance.Get()) {
        candidate.Destroy(candidate.gameObject());
        return false;
    }
    instance = Ref<T>(&candidate);
    candidate.world().DontDestroyOnLoad(candidate.gameObject());
    return true;
}
