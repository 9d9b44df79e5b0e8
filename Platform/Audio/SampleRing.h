#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

// Samples handed from one thread to another without locks: the audio thread writes what it
// mixed, the frame loop reads it out. Its storage is made up front; what does not fit is dropped
// and counted.
class SampleRing {
public:
    explicit SampleRing(size_t capacity) : slots(std::max<size_t>(capacity, 1)) {}

    // Writer side. Keeps as many of the samples as fit.
    void Write(const float* samples, size_t count) {
        const size_t tail = writeIndex.load(std::memory_order_relaxed);
        const size_t room = slots.size() - (tail - readIndex.load(std::memory_order_acquire));
        const size_t kept = std::min(count, room);
        for (size_t i = 0; i < kept; ++i) slots[(tail + i) % slots.size()] = samples[i];
        writeIndex.store(tail + kept, std::memory_order_release);
        if (kept < count) dropped.fetch_add(count - kept, std::memory_order_relaxed);
    }

    // Reader side: appends everything written so far to out.
    void ReadAll(std::vector<float>& out) {
        const size_t head = readIndex.load(std::memory_order_relaxed);
        const size_t tail = writeIndex.load(std::memory_order_acquire);
        for (size_t i = head; i < tail; ++i) out.push_back(slots[i % slots.size()]);
        readIndex.store(tail, std::memory_order_release);
    }

    size_t Dropped() const { return dropped.load(std::memory_order_relaxed); }

private:
    std::vector<float> slots;
    alignas(64) std::atomic<size_t> writeIndex{0};
    alignas(64) std::atomic<size_t> readIndex{0};
    std::atomic<size_t> dropped{0};
};
