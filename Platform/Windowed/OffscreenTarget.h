#pragma once
#include "Platform/Core/Math.h"

// A colour texture to draw into, sampled smoothly when drawn back at a larger size.
class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Binds the target for drawing, (re)made at `size` when that changed, with the viewport set.
    void BeginDrawing(glm::ivec2 size);
    // Back to the framebuffer that was bound before BeginDrawing.
    void EndDrawing() const;
    unsigned Framebuffer() const { return framebuffer; }
    glm::ivec2 Size() const { return made; }

private:
    unsigned framebuffer = 0;
    unsigned texture = 0;
    glm::ivec2 made{0, 0};
    int previousFramebuffer = 0;
};
