#pragma once
// In a browser the renderer's OpenGL is WebGL 2, that is OpenGL ES 3.0, whose functions emscripten
// links directly: every call the renderer makes is in it, so no loader stands between.
#include <GLES3/gl3.h>

// The one desktop call the renderer makes that ES names otherwise: its depth clear takes a float.
inline void glClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
