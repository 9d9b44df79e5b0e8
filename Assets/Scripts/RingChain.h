#pragma once

// The ring sound climbs a major scale over a quick chain of pickups and starts again at the bottom
// after a pause, so a line of rings plays as a run of notes instead of one blip repeated. Past the
// octave a long chain keeps sparkling round the chord above it, and each ring of a chain is a little
// softer than the last, so a long line glitters under the music instead of chiming over it.
class RingChain {
public:
    static constexpr double kPauseSeconds = 0.6;  // real time without a ring that ends the chain
    static constexpr float kQuietestVolume = 0.5f;  // where a long chain's level settles

    struct Note {
        float pitch;
        float volume;
    };

    // The note for a ring picked up at realSeconds.
    Note Next(double realSeconds);

private:
    int step = -1;
    double lastRing = 0.0;
};
