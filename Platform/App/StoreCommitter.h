#pragma once
#include "Platform/Core/World.h"
#include "Platform/Store/Store.h"

// Writes the frame's store changes in one transaction at the end of every frame.
class StoreCommitter : public WorldServer {
public:
    explicit StoreCommitter(Store& store) : store(store) {}
    void OnFramePhase(FramePhase phase) override {
        if (phase == FramePhase::Commit) store.Commit();
    }

private:
    Store& store;
};
