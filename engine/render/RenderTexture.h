#pragma once
// A texture that a camera draws into: an off-screen colour and depth buffer
// whose colour the UI shows through a Sprite. The GL objects are made on the
// first draw; asking for a draw marks it, and the UI pass draws every marked
// target before the UI itself, with the context current.
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class Texture;

class RenderTexture {
public:
    RenderTexture(int width, int height);
    // Frees the GL objects if the context is still there.
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // What a Sprite shows; it has no pixels until the first draw has made its GL texture.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // The camera drawn at the next UI pass (only that once).
    void RequestRender(Camera* camera);
    // Draws the camera now; false without a current renderer or when the target cannot be made.
    bool Render(const Camera& camera);

    // Draws every requested target; the UI pass calls it.
    static void RenderRequested();

private:
    bool Prepare();

    int width_, height_;
    std::shared_ptr<Texture> texture_;
    Ref<Camera> requested_;
    bool tried_ = false, ok_ = false;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

} // namespace engine
