#pragma once
// The web build's answer to the GL loader header: WebGL 2 is OpenGL ES 3.0,
// whose entry points emscripten links directly.
#include <GLES3/gl3.h>

// The ES version in the loader's form (30 for 3.0).
static inline int epoxy_gl_version(void) { return 30; }
