#pragma once
#include <epoxy/gl.h>  // OpenGL ES 3.0 in a page

// WebGL only queues the frame's drawing for the browser's GPU process. A page that queues frames
// faster than that process draws them (SwiftShader, or frames the display does not pace) fills
// its command buffer, and then one GL call blocks for seconds while the backlog drains. So a frame
// is stepped only once the previous one has been drawn; an animation frame that comes sooner is
// handed back to the browser. (A fence's state changes only between the page's tasks, so waiting
// on it inside a frame would never end.)
class GpuPacing {
public:
    GpuPacing() = default;
    GpuPacing(const GpuPacing&) = delete;
    GpuPacing& operator=(const GpuPacing&) = delete;
    ~GpuPacing() { Forget(); }

    bool PreviousFrameDrawn();
    // After the frame's last GL call.
    void FrameQueued();

private:
    static constexpr int kMostFramesWaited = 30;

    void Forget();

    GLsync fence = nullptr;
    int framesWaited = 0;
};
