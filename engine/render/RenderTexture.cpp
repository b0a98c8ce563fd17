/*
 * Draws a camera into an off-screen framebuffer and hands the colour buffer to a Texture that
 * sprites can sample. Construction only enters the object in a global list; RequestRender stores a
 * camera, and RenderRequested later walks the list and draws each stored camera once. Render has
 * Prepare build the GL objects on first use, draws, puts back the caller's framebuffer and
 * viewport, then publishes the colour texture.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<RenderTexture*>& Live() {
    static std::vector<RenderTexture*> live;
    return live;
}
} // namespace

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), texture_(std::make_shared<Texture>()) {
    Live().push_back(this);
}

RenderTexture::~RenderTexture() {
    Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end());
    // Others may still hold the shared texture, so its handle is cleared before the GL texture
    // behind it is deleted.
    texture_->SetExternal(0, width_, height_);
    if (!glGetString(GL_VERSION)) return;  // the context is gone, and its objects with it
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void RenderTexture::RequestRender(Camera* camera) { requested_ = camera; }

bool RenderTexture::Prepare() {
    // One attempt per object: a target that failed is neither rebuilt nor logged again on later
    // draws.
    if (tried_) return ok_;
    tried_ = true;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would count as
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok_) Log::Error("RenderTexture: a " + std::to_string(width_) + "x" + std::to_string(height_) +
                         " target is incomplete; its pictures stay empty");
    return ok_;
}

bool RenderTexture::Render(const Camera& camera) {
    Graphics* graphics = Graphics::Current();
    // Prepare comes last: called without a working renderer, it would record a failure that tried_
    // then makes permanent.
    if (!graphics || !graphics->ok() || !Engine::HasCurrent() || !Prepare()) return false;
    GLint previous = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    graphics->RenderCamera(Engine::Current(), camera, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    texture_->SetExternal(colour_, width_, height_);
    ++texture_->frames;
    return true;
}

void RenderTexture::RenderRequested() {
    // A copy: drawing may not add or remove targets, but be safe if it does.
    const std::vector<RenderTexture*> live = Live();
    for (RenderTexture* target : live) {
        Camera* camera = target->requested_.get();
        // Cleared before the draw, so a request made while drawing is kept instead of being wiped
        // afterwards.
        target->requested_.reset();
        if (camera) target->Render(*camera);
    }
}

} // namespace engine
