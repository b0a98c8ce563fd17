#pragma once
// The one place that pulls in OpenGL ES 3.0: Mesa's headers natively,
// emscripten's (WebGL2) in the web build.
#include <GLES3/gl3.h>
