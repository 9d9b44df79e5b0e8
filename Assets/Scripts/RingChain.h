#pragma once

// The ring sound climbs a major scale over a quick chain of pickups and starts again at the bottom
// after a pause, so a line of rings plays as a run of notes instead of one blip repeated.
class RingChain {
public:
    static constexpr double kPauseSeconds = 0.6;  // real time without a ring that ends the chain

    // The pitch for a ring picked up at realSeconds.
    float NextPitch(double realSeconds);

private:
    int step = -1;
    double lastRing = 0.0;
};
