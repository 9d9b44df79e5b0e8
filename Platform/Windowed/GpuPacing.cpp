#include "Platform/Windowed/GpuPacing.h"

bool GpuPacing::PreviousFrameDrawn() {
    if (!fence) return true;
    GLint status = GL_UNSIGNALED;
    glGetSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
    // A lost context never signals: a bounded wait keeps the page going even then.
    if (status != GL_SIGNALED && ++framesWaited < kMostFramesWaited) return false;
    Forget();
    return true;
}

void GpuPacing::FrameQueued() {
    Forget();
    fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GpuPacing::Forget() {
    if (fence) glDeleteSync(fence);
    fence = nullptr;
    framesWaited = 0;
}
