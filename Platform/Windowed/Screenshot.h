#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"

// The frame just drawn, read back from the current framebuffer, rows top to bottom, RGB.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    glm::u8vec3 At(int x, int y) const;
};

FramePixels ReadFramePixels(glm::ivec2 size);
// False with `error` set when the file cannot be written.
bool WritePng(const FramePixels& pixels, const std::string& path, std::string& error);
