/*
 * Redirects drawing into a texture between BeginDrawing and EndDrawing. GL objects are made on
 * first use, so constructing one needs no context, and storage is reallocated only when the size
 * changes.
 */
#include "Platform/Windowed/OffscreenTarget.h"

#include <epoxy/gl.h>

OffscreenTarget::~OffscreenTarget() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
}

void OffscreenTarget::BeginDrawing(glm::ivec2 size) {
    // Saved on each call so EndDrawing can return there, even if that wasn't the window.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenTextures(1, &texture);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (size != made) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        made = size;
    }
    // EndDrawing restores the framebuffer but not the viewport, so the caller must set its own
    // again.
    glViewport(0, 0, size.x, size.y);
}

void OffscreenTarget::EndDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(previousFramebuffer));
}
