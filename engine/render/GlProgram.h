#pragma once
// Compiling and linking a GLES3 program, shared by the scene and UI passes.
#include "engine/render/Gl.h"

#include <string>
#include <vector>

namespace engine {

// The linked program, or 0 with `error` saying (on one line) what failed:
// "does not compile: …" or "does not link: …".
GLuint BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);

struct GlProgramSource {
    std::string vertex, fragment;
};
struct GlProgramBuilt {
    GLuint id = 0;      // 0 when it failed
    std::string error;  // as BuildGlProgram says it
};
// Several programs at once: every compile and link is sent before the first
// status is asked for, so a driver in another process (a browser's) works
// through them in one go instead of one round trip each.
std::vector<GlProgramBuilt> BuildGlPrograms(const std::vector<GlProgramSource>& sources);

} // namespace engine
