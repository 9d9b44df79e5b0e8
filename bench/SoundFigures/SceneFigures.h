#pragma once
#include <filesystem>

// Plays the fixed sessions (a menu session, an autoplay run, a run that ends on the results screen
// and the launch flow) three times each, as mixed, with the music alone and with the effects alone,
// and prints how they sound: loudness of each, ring and footstep onsets over the music around them,
// the 2-6 kHz and low shares, digital silence inside the music, and how wide the mix is. With check,
// also holds the figures against the mix's targets and returns 1 when one is missed.
int PrintSceneFigures(const std::filesystem::path& folder, double runSeconds, bool check);
