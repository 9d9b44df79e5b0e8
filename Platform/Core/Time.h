#pragma once

// The frame clock. Scaled time runs at timeScale; unscaled time is real time.
struct Time {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;  // scaled, this frame
    float unscaledDeltaTime = 0.0f;  // real, this frame
    double time = 0.0;  // scaled seconds since launch
    double unscaledTime = 0.0;  // real seconds since launch
    long frameCount = 0;

    void Advance(float realDelta) {
        unscaledDeltaTime = realDelta;
        deltaTime = realDelta * timeScale;
        unscaledTime += realDelta;
        time += deltaTime;
        ++frameCount;
    }
};
