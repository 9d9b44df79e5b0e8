#pragma once

// ALSA prints its own lines to stderr while SDL probes a machine without a sound card. The game
// says in one line of its own that it plays without sound, so ALSA's are silenced. Call once SDL's
// audio is initialised (SDL loads ALSA then); does nothing where ALSA is not loaded.
void SilenceAlsaErrors();
