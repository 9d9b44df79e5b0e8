#pragma once
#include <array>
#include <atomic>
#include <cstddef>

#include "Platform/Audio/AudioCommand.h"

// Single producer (the frame loop), single consumer (the audio thread), no locks: each side owns
// its index and publishes it with release/acquire, so a slot is only ever touched by one side.
class AudioCommandQueue {
public:
    static constexpr size_t kCapacity = 2048;  // a power of two

    // False when full; the command is dropped.
    bool Push(const AudioCommand& command) {
        const size_t tail = writeIndex.load(std::memory_order_relaxed);
        if (tail - readIndex.load(std::memory_order_acquire) >= kCapacity) return false;
        slots[tail & (kCapacity - 1)] = command;
        writeIndex.store(tail + 1, std::memory_order_release);
        return true;
    }

    bool Pop(AudioCommand& command) {
        const size_t head = readIndex.load(std::memory_order_relaxed);
        if (head == writeIndex.load(std::memory_order_acquire)) return false;
        command = slots[head & (kCapacity - 1)];
        readIndex.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<AudioCommand, kCapacity> slots{};
    alignas(64) std::atomic<size_t> writeIndex{0};
    alignas(64) std::atomic<size_t> readIndex{0};
};
