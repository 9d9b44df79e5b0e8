#pragma once
#include <functional>
#include <memory>
#include <string>

struct LaunchOptions;
class World;

// The windowed face: a window, drawing, sound and real input around the same frame loop that the
// headless face runs. Platform/Render provides it; the App only sees this interface, so the headless
// build never links SDL or OpenGL.
class Face {
public:
    virtual ~Face() = default;
    // Moves window and device events into the world's input. False once the window was closed.
    virtual bool PollEvents(World& world) = 0;
    // Real seconds since the previous frame began.
    virtual float MeasureFrame() = 0;
    // Draws the frame that just ran (and writes a screenshot or frame figures when asked to).
    virtual void Render(World& world) = 0;
    // True once the face has done what the command line asked (a screenshot, a benchmark).
    virtual bool Finished() const { return false; }
    // False while the last frame is still being drawn and the next should wait (a page, whose
    // drawing the browser does later).
    virtual bool ReadyForFrame() { return true; }
};

// Opens the window; on failure returns nullptr and fills error with one line for the player.
using FaceFactory =
    std::function<std::unique_ptr<Face>(World& world, const LaunchOptions& options, std::string& error)>;
