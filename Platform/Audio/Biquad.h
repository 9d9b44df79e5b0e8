#pragma once

// One second-order filter section in transposed direct form II, a0 normalised to 1: the building
// block of the loudness meter's weighting and of the mix figures' band edges.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;

    double Process(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};
