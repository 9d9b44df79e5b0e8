#pragma once
#include <functional>
#include <utility>

#include "Platform/Core/World.h"
#include "Platform/Store/Store.h"

// Writes the frame's store changes in one transaction at the end of every frame, and tells the
// face when a frame wrote something (a browser then copies the file to lasting storage).
class StoreCommitter : public WorldServer {
public:
    explicit StoreCommitter(Store& store) : store(store) {}
    void OnWritten(std::function<void()> listener) { written = std::move(listener); }
    void OnFramePhase(FramePhase phase) override {
        if (phase != FramePhase::Commit || !store.HasPendingChanges()) return;
        if (store.Commit() && written) written();
    }

private:
    Store& store;
    std::function<void()> written;
};
