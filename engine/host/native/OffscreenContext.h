#pragma once
// Drawing with no window and no display: an OpenGL ES 3 context on EGL's
// surfaceless Mesa platform, rendering into a framebuffer of its own through
// the same renderer a window uses, and reading the picture back. For
// screenshots and for tests of what the player would see.
#include "engine/render/Picture.h"

#include <memory>
#include <string>

namespace engine {

class Engine;
class Graphics;

class OffscreenContext {
public:
    // A failure (no EGL, no surfaceless platform, no ES 3 context) writes one
    // log line, leaves ok() false and error() saying why; the rest does nothing.
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool ok() const;
    const std::string& error() const;
    int width() const;
    int height() const;

    // Makes this context current on the calling thread (the others then are not).
    bool MakeCurrent();
    // The renderer living in this context; null unless ok().
    Graphics* graphics();

    // One frame of the running engine's cameras into the framebuffer.
    void Render();
    void Render(Engine& engine);
    // The framebuffer as it is, top row first.
    Picture ReadPixels();
    // ReadPixels, written as a PNG file; false (logged) when it cannot be.
    bool WritePng(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
