#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <random>

// The game's one seeded generator. Integer ranges exclude the upper end, float ranges include both.
// Tests may queue fixed rolls, which are handed out before the generator is asked again.
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine(seed) {}

    void Seed(uint64_t seed) { engine.seed(seed); }
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float Value() { return Range(0.0f, 1.0f); }

    void QueueInt(int roll) { fixedInts.push_back(roll); }
    void QueueFloat(float roll) { fixedFloats.push_back(roll); }

private:
    // The front queued roll, taken off the queue; nothing when none is queued.
    template <class T>
    static std::optional<T> TakeQueued(std::deque<T>& queue) {
        if (queue.empty()) return std::nullopt;
        const T roll = queue.front();
        queue.pop_front();
        return roll;
    }

    std::mt19937_64 engine;
    std::deque<int> fixedInts;
    std::deque<float> fixedFloats;
};
