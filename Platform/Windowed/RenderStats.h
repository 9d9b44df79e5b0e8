#pragma once

// What one frame cost the GPU side, counted by the passes as they draw.
struct RenderStats {
    int drawCalls = 0;
    long triangles = 0;

    void Clear() { *this = {}; }
};
