// Sanitizer runs of the window test. Mesa's GLX driver keeps some allocations
// for the life of the process; while it is loaded they stay reachable and
// LeakSanitizer is content. glfwTerminate lets GLX unload it, and the same
// memory is then reported as leaked from a library that has no name any more,
// so nothing could even be suppressed. Keeping the driver mapped for the whole
// run solves it without suppressing anything. (Off-screen contexts need no
// help: OffscreenContext keeps its EGL display, and so the driver, for good.)
#if !defined(__EMSCRIPTEN__) && defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>

#include <initializer_list>

namespace {

const bool g_glxDriverPinned = [] {
    for (const char* library : {"libGLX_mesa.so.0", "swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    return true;
}();

} // namespace

#endif
