#pragma once
#include <algorithm>

// Speaker gains of a pan from -1 (left) to 1 (right): the far side falls away while the near one
// stays whole, so a centred sound plays as it was made. Voices and music tracks pan alike.
struct PanGains {
    float left;
    float right;
};

inline PanGains GainsOfPan(float pan) {
    const float p = pan == pan ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;  // NaN plays centred
    return {std::min(1.0f, 1.0f - p), std::min(1.0f, 1.0f + p)};
}
