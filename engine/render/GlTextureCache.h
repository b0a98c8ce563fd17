#pragma once
// The GL copies of in-memory textures: uploaded on first use and again when
// their revision changes, with mipmaps; forgotten (and deleted) once the
// texture itself is gone. Render targets pass their own GL texture through.
// Needs the GL context current; one cache per renderer.
#include "engine/render/Texture.h"

#include <map>
#include <memory>

namespace engine {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture to sample, or 0 while there is nothing to show.
    unsigned For(const std::shared_ptr<Texture>& texture);
    // Deletes the copies of textures that no longer exist.
    void ForgetDead();
    // Frees every copy without touching GL (the context is already gone).
    void Abandon() { uploads_.clear(); }

    // Linear filtering, clamped at the edges; with mipmaps when asked.
    static void SetSampling(bool mipmaps);

private:
    struct Upload {
        std::weak_ptr<Texture> source;
        unsigned texture = 0;
        unsigned revision = 0;
    };
    std::map<const Texture*, Upload> uploads_;
};

} // namespace engine
