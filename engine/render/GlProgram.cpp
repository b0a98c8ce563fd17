/*
 * Compiles and links pairs of shader sources and turns the driver's logs into one-line errors.
 * BuildGlPrograms works in two passes, first submitting all the work, then collecting results in
 * the order of the sources; BuildGlProgram is a batch of one. A GL context must be current, and
 * the caller owns the programs returned.
 */
#include "engine/render/GlProgram.h"

#include <algorithm>

namespace engine {

namespace {

// Newlines become spaces first, so the log's trailing line breaks are trimmed too.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

GLuint StartCompile(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    // GL copies the source during this call, so the pointer need not outlive it.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // The status is not asked for here, since that would wait for the compiler.
    return shader;
}

// Empty when the shader compiled.
std::string CompileError(GLuint shader) {
    GLint okay = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &okay);
    if (okay == GL_TRUE) return {};
    // A longer log is cut to 1023 characters and the terminating null.
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    return "does not compile: " + OneLine(info);
}

} // namespace

GLuint BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& error) {
    // One source gives exactly one result, so front() is valid.
    GlProgramBuilt built = BuildGlPrograms({{vertexSource, fragmentSource}}).front();
    error = std::move(built.error);
    return built.id;
}

std::vector<GlProgramBuilt> BuildGlPrograms(const std::vector<GlProgramSource>& sources) {
    struct Pending {
        GLuint vs = 0, fs = 0, program = 0;
    };
    std::vector<Pending> pending(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        Pending& p = pending[i];
        p.vs = StartCompile(GL_VERTEX_SHADER, sources[i].vertex);
        p.fs = StartCompile(GL_FRAGMENT_SHADER, sources[i].fragment);
        p.program = glCreateProgram();
        glAttachShader(p.program, p.vs);
        glAttachShader(p.program, p.fs);
        // If a stage failed to compile, the link fails as well, so the second pass needs only the
        // link status to spot either.
        glLinkProgram(p.program);
    }
    std::vector<GlProgramBuilt> built(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        Pending& p = pending[i];
        GLint linked = GL_FALSE;
        glGetProgramiv(p.program, GL_LINK_STATUS, &linked);
        if (linked == GL_TRUE) {
            built[i].id = p.program;
        } else {
            // A stage that did not compile says more than the link that followed it.
            built[i].error = CompileError(p.vs);
            if (built[i].error.empty()) built[i].error = CompileError(p.fs);
            if (built[i].error.empty()) {
                char info[1024] = {};
                glGetProgramInfoLog(p.program, sizeof info, nullptr, info);
                built[i].error = "does not link: " + OneLine(info);
            }
            glDeleteProgram(p.program);
        }
        // A shader attached to a linked program is only marked for deletion and goes when the
        // program does.
        glDeleteShader(p.vs);
        glDeleteShader(p.fs);
    }
    return built;
}

} // namespace engine
