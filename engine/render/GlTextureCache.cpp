/*
 * Keeps one GL texture for each in-memory texture, found by its address. For creates and refreshes
 * the copies by comparing revisions, while ForgetDead drops those whose weak pointer has expired.
 * The weak pointer also reveals an address that now belongs to another texture.
 */
#include "engine/render/GlTextureCache.h"

#include "engine/render/Gl.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    // After Abandon the map is empty, so this makes no GL calls.
    for (auto& [source, upload] : uploads_)
        if (upload.texture) glDeleteTextures(1, &upload.texture);
}

// Acts on whatever is bound to GL_TEXTURE_2D, so bind first.
void GlTextureCache::SetSampling(bool mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

unsigned GlTextureCache::For(const std::shared_ptr<Texture>& source) {
    if (!source) return 0;
    // Handles from elsewhere are not recorded, so this cache does not delete them.
    if (source->externalHandle) return source->externalHandle;
    if (source->width() <= 0 || source->height() <= 0 || source->pixels().empty()) return 0;
    Upload& upload = uploads_[source.get()];
    // A texture freed and another made at the same address is a new one.
    if (upload.source.lock() != source) {
        upload.source = source;
        // One off the current revision forces the upload below; the old GL texture is reused and
        // overwritten.
        upload.revision = source->revision() - 1;
    }
    if (!upload.texture) glGenTextures(1, &upload.texture);
    if (upload.revision != source->revision()) {
        upload.revision = source->revision();
        // An upload leaves this texture bound on the active unit.
        glBindTexture(GL_TEXTURE_2D, upload.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source->width(), source->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     source->pixels().data());
        // Pictures are often drawn well below their size; mipmaps keep them smooth there.
        glGenerateMipmap(GL_TEXTURE_2D);
        SetSampling(true);
    }
    return upload.texture;
}

void GlTextureCache::ForgetDead() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            // Erasing invalidates the iterator, so the loop continues from the one returned.
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
