#pragma once
// Compiling and linking a GLES3 program, shared by the scene and UI passes.
#include "engine/render/Gl.h"

#include <string>

namespace engine {

// The linked program, or 0 with `error` saying (on one line) what failed:
// "does not compile: …" or "does not link: …".
GLuint BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);

} // namespace engine
