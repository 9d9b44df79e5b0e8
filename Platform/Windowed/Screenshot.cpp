/*
 * Copies the framebuffer into memory as tightly packed RGB and writes such images as PNG files.
 * Reading needs the GL context current.
 */
#include "Platform/Windowed/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

glm::u8vec3 FramePixels::At(int x, int y) const {
    // Three bytes per pixel: with width 4, pixel (1, 2) starts at (2 * 4 + 1) * 3 = 27.
    // Coordinates aren't checked.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

FramePixels ReadFramePixels(glm::ivec2 size) {
    FramePixels pixels;
    pixels.width = size.x;
    pixels.height = size.y;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 3);
    // By default GL pads rows to 4 bytes, which would overrun the buffer at widths such as 3.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    pixels.rgb.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(size.x) * 3;
    for (int y = 0; y < size.y; ++y) {
        // GL's first row is the bottom one: at height 720, row 0 comes from row 719.
        std::memcpy(&pixels.rgb[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(size.y - 1 - y) * row],
                    row);
    }
    return pixels;
}

bool WritePng(const FramePixels& pixels, const std::string& path, std::string& error) {
    // Cleared so an older error isn't reported as the reason.
    errno = 0;
    if (pixels.width <= 0 || pixels.height <= 0 ||
        !stbi_write_png(path.c_str(), pixels.width, pixels.height, 3, pixels.rgb.data(), pixels.width * 3)) {
        error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}
