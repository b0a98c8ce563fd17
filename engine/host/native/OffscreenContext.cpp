/*
 * Builds an OpenGL ES 3 context that has no surface and gives it a framebuffer made of two
 * renderbuffers, so that a scene can be drawn and read back without a window. The constructor does
 * all the opening and, if a step fails, undoes what was made; from then on a non-null renderer is
 * the one sign of success. Drawing and reading back both make this context current first, since
 * several contexts can share a thread and the single EGL display. Rendering leaves its result in
 * the framebuffer, which ReadPixels turns into a top-first picture and WritePng passes on to a
 * file.
 */
#include "engine/host/native/OffscreenContext.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"
#include "engine/render/native/PngFile.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace engine {

namespace {

// One EGL display serves every context, made with the first and kept for the
// life of the process: terminating it would unload Mesa's driver, and making it
// again for the next context costs more than the context itself. (Unloading also
// leaves the driver's lifetime allocations nameless to LeakSanitizer.)
EGLDisplay g_display = EGL_NO_DISPLAY;

// Matches whole words in a space-separated list. Looking for "EGL_KHR_image" in
// "EGL_KHR_image_base EGL_KHR_image", the first hit is followed by '_' and is passed over, the
// second ends the string and counts. A null list, which EGL returns when a query fails, holds
// nothing.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + length, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

// Codes without a case come out as decimal numbers: EGL_CONTEXT_LOST (0x300E) reads "EGL error
// 12302".
std::string EglErrorName(EGLint error) {
    switch (error) {
    case EGL_SUCCESS: return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    default: return "EGL error " + std::to_string(error);
    }
}

} // namespace

// Owns the GL objects and the renderer; the display is shared and is not released here. Zero names
// and EGL_NO_CONTEXT mean "not made yet", which lets Close run after an Open that stopped at any
// step.
struct OffscreenContext::Impl {
    int width = 0, height = 0;
    std::string error;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0, color = 0, depth = 0;
    std::unique_ptr<Graphics> graphics;

    // Returns false every time, so a failing step can record, log and leave in one statement.
    bool Fail(std::string why) {
        error = std::move(why);
        Log::Error("OffscreenContext: " + error);
        return false;
    }

    bool OpenDisplay() {
        if (g_display != EGL_NO_DISPLAY) return true;
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
            return Fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless); is Mesa's libegl-mesa0 installed?");
        // An extension function is looked up at run time, as the EGL library need not export it
        // for linking.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) return Fail("EGL lacks eglGetPlatformDisplayEXT");
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY) return Fail("no surfaceless EGL display (" + EglErrorName(eglGetError()) + ")");
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor))
            return Fail("the surfaceless EGL display does not initialise (" + EglErrorName(eglGetError()) + ")");
        // Stored only once initialised, so after a failure the next context tries again from the
        // start.
        g_display = display;
        return true;
    }

    bool Open() {
        if (width <= 0 || height <= 0)
            return Fail("bad size " + std::to_string(width) + " x " + std::to_string(height));
        if (!OpenDisplay()) return false;
        EGLDisplay display = g_display;
        if (!eglBindAPI(EGL_OPENGL_ES_API)) return Fail("EGL does not offer OpenGL ES");

        // Only the framebuffer made below is drawn to, so any ES 3 config will
        // do; drivers that allow it take none at all.
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint found = 0;
        // eglChooseConfig can succeed and still match nothing, hence the check of the count as
        // well.
        if (!eglChooseConfig(display, wanted, &config, 1, &found) || found < 1) {
            if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context"))
                return Fail("no EGL config draws OpenGL ES 3");
            config = nullptr;  // EGL_NO_CONFIG_KHR
        }
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
        if (context == EGL_NO_CONTEXT)
            return Fail("no OpenGL ES 3.0 context (" + EglErrorName(eglGetError()) + ")");
        if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
            return Fail("the context cannot be made current without a surface (" + EglErrorName(eglGetError()) + ")");

        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return Fail("the " + std::to_string(width) + " x " + std::to_string(height) +
                        " framebuffer is incomplete (" + Graphics::ContextDescription() + ")");
        // A context first made current without a surface has no window size to take its viewport
        // from, so it is set by hand.
        glViewport(0, 0, width, height);
        // New renderbuffers have undefined contents; clearing makes a ReadPixels before the first
        // Render give opaque black.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        // Comes last because the renderer needs a current context.
        graphics = std::make_unique<Graphics>();
        if (!graphics->ok()) {
            graphics.reset();
            // Set directly rather than through Fail, which would add a second log line. The
            // description is taken now, while the context is still current.
            error = "the renderer could not start (" + Graphics::ContextDescription() + ")";
            return false;  // Graphics has logged the cause
        }
        return true;
    }

    // EGL keeps a current context per thread, so the switch is skipped only if this thread already
    // has ours.
    bool Current() {
        if (context == EGL_NO_CONTEXT) return false;
        if (eglGetCurrentContext() == context) return true;
        return eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
    }

    // GL objects can be deleted only with their context current, so they go before it does. A
    // second call finds no context and no renderer and does nothing, which the destructor relies
    // on after a failed constructor.
    void Close() {
        if (context != EGL_NO_CONTEXT && Current()) {
            graphics.reset();
            if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
            if (color) glDeleteRenderbuffers(1, &color);
            if (depth) glDeleteRenderbuffers(1, &depth);
            eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        graphics.reset();
        if (context != EGL_NO_CONTEXT) eglDestroyContext(g_display, context);
        context = EGL_NO_CONTEXT;
    }
};

OffscreenContext::OffscreenContext(int width, int height) : impl_(std::make_unique<Impl>()) {
    impl_->width = width;
    impl_->height = height;
    // The error text survives Close, so error() can still tell why.
    if (!impl_->Open()) impl_->Close();
}

OffscreenContext::~OffscreenContext() { impl_->Close(); }

bool OffscreenContext::ok() const { return impl_->graphics != nullptr; }
const std::string& OffscreenContext::error() const { return impl_->error; }
int OffscreenContext::width() const { return impl_->width; }
int OffscreenContext::height() const { return impl_->height; }

bool OffscreenContext::MakeCurrent() { return ok() && impl_->Current(); }

Graphics* OffscreenContext::graphics() { return impl_->graphics.get(); }

void OffscreenContext::Render() {
    // With no engine running, the framebuffer keeps its last picture.
    if (Engine::HasCurrent()) Render(Engine::Current());
}

void OffscreenContext::Render(Engine& engine) {
    if (!MakeCurrent()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
    impl_->graphics->Render(engine, impl_->width, impl_->height);
}

Picture OffscreenContext::ReadPixels() {
    Picture image;
    if (!MakeCurrent()) return image;
    image.width = impl_->width;
    image.height = impl_->height;
    // Four bytes a pixel, widened before multiplying so a large picture cannot overflow int. At 3
    // x 2 a row is 12 bytes: picture row 0 is copied from offset 12, row 1 from offset 0.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
    // Rows are packed without padding, to fit the buffer exactly; an alignment of 8 would stretch
    // a 12-byte row to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; pictures from the top.
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(image.height - 1 - y) * row], row);
    return image;
}

bool OffscreenContext::WritePng(const std::string& path) {
    if (!ok()) {
        Log::Error("OffscreenContext: nothing to write to " + path + " (" + impl_->error + ")");
        return false;
    }
    // The qualifier is needed: inside the class the plain name finds this method, not the free
    // function.
    return engine::WritePng(path, ReadPixels());
}

} // namespace engine
