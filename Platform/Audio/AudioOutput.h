#pragma once
#include <string>

class AudioStream;

// One sound start as the server reports it to the output (and to the trace).
struct SoundStart {
    std::string clip;
    std::string object;
    double time = 0.0;  // real seconds since launch
    long frame = 0;
    float volume = 1.0f;  // the source's volume times the one-shot scale, at the start
    float pitch = 1.0f;  // the source's pitch times the one-shot scale, at the start
    bool oneShot = false;
    bool loop = false;
};

// Where the mix goes. A device output pulls from the server's stream on its own thread; the
// headless outputs only listen. Every call here is made on the frame loop.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // True when something calls AudioStream::Fill; only then does the server feed the stream.
    virtual bool PullsStream() const { return false; }
    // The server's stream, handed over when the output is installed. A device starts pulling here.
    virtual void Attach(AudioStream& stream) {}
    // Stop pulling; must not return while a Fill is still running. Called before the stream goes.
    virtual void Detach() {}

    virtual void OnSoundStarted(const SoundStart& start) {}
    // After the server's audio phase: realSeconds of real time have passed this frame.
    virtual void OnFrame(float realSeconds) {}
};
