/*
 * Draws the overlay canvases as one stream of textured triangles. Render walks each canvas's
 * object tree, handing placement, scale and alpha down; AddImage and AddText turn components into
 * quads, and AddQuad appends their vertices and opens a new batch when the texture, its kind or
 * the mask changes. After the walk the vertices are uploaded together and the batches drawn in the
 * order they were added, so later objects cover earlier ones. Pass wraps a renderer in a callable
 * that also records its statistics.
 */
#include "engine/render/UiRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Gl.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

namespace {

// Kept outside the renderer so that the static LastStats can answer without one; the function
// returned by Pass fills it after each Render.
UiStats g_lastStats;

// Positions are Screen pixels from the bottom-left. A coverage texture's red
// channel is the alpha (the plain white one makes an Image's quad solid); an
// RGBA texture tints by the vertex colour. The mask is SoftMask::Coverage.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aMask;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vMask;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMask = aMask;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With the mask on, g runs from 0 to just under 1 over the rectangle, and pixels show where g has
// passed the cut-off. The factors 1.001 and 0.999 keep g below 1, so a cut-off of 1 hides
// everything. A soft edge with cut-off 0.5 and softness 0.2 has k = (g - 0.4) / 0.2: alpha climbs
// from 0 at g = 0.4 to full at g = 0.6. Scaling x by the aspect makes the radial edge a circle on
// a rectangle that isn't square.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vMask;
uniform sampler2D uTexture;
uniform float uRgba;
uniform vec4 uMask;       // on, cut-off, softness, hard
uniform vec2 uMaskShape;  // 0 radial / 1 diagonal, aspect
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    vec4 c = uRgba > 0.5 ? vColor * t : vec4(vColor.rgb, vColor.a * t.r);
    if (uMask.x > 0.5) {
        float g;
        if (uMaskShape.x < 0.5) {
            float aspect = max(uMaskShape.y, 0.001);
            vec2 d = vec2((vMask.x - 0.5) * aspect, vMask.y - 0.5);
            float corner = sqrt(0.25 * aspect * aspect + 0.25);
            g = length(d) / (corner * 1.001);
        } else {
            g = (vMask.x + vMask.y) * 0.5 * 0.999;
        }
        float k = (uMask.w > 0.5 || uMask.z <= 0.0)
            ? step(uMask.y, g)
            : clamp((g - uMask.y * (1.0 + uMask.z) + uMask.z) / uMask.z, 0.0, 1.0);
        c.a *= k;
    }
    fragColor = c;
}
)";

GLuint CoverageTexture(int width, int height, const std::uint8_t* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed one byte a pixel; GL's default alignment of 4 would misread any width that
    // is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    GlTextureCache::SetSampling(false);
    return texture;
}

// Lines of a text, split at line breaks.
std::vector<std::u32string> Lines(const std::u32string& text) {
    // Starts with one empty line, so empty text still gives a line, and text ending in a break
    // gives an empty last one. Carriage returns are dropped, which makes a CR LF pair a single
    // break.
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') lines.emplace_back();
        else if (c != U'\r') lines.back().push_back(c);
    }
    return lines;
}

// Cut positions along one axis of a sliced image: the two borders, shrunk
// together when the rectangle is too small for both.
void Cuts(float from, float length, float low, float high, float out[4]) {
    // Borders of 30 and 10 on a length of 20 give k = 0.5, so they become 15 and 5 and both inner
    // cuts land at from + 15, leaving the middle piece no width. The second test keeps the
    // division away from zero.
    if (low + high > length && low + high > 0) {
        const float k = length / (low + high);
        low *= k;
        high *= k;
    }
    out[0] = from;
    out[1] = from + low;
    out[2] = from + length - high;
    out[3] = from + length;
}

} // namespace

UiRenderer::~UiRenderer() {
    if (!glGetString(GL_VERSION)) {  // the context is gone, and its objects with it
        pictures_.Abandon();
        return;
    }
    for (auto& [atlas, texture] : textures_) glDeleteTextures(1, &texture);
    if (white_) glDeleteTextures(1, &white_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool UiRenderer::Prepare() {
    // A failed build is remembered, so later frames return at once instead of compiling and
    // logging again.
    if (tried_) return ok_;
    tried_ = true;
    std::string error;
    program_ = BuildGlProgram(kVertexShader, kFragmentShader, error);
    if (!program_) {
        Log::Error("UiRenderer: the UI shader " + error);
        return false;
    }
    screenUniform_ = glGetUniformLocation(program_, "uScreen");
    rgbaUniform_ = glGetUniformLocation(program_, "uRgba");
    maskUniform_ = glGetUniformLocation(program_, "uMask");
    maskShapeUniform_ = glGetUniformLocation(program_, "uMaskShape");
    glUseProgram(program_);
    // The sampler reads texture unit 0, the unit Render makes active before it binds each batch's
    // texture.
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    // The attribute numbers match the layout locations in the vertex shader, and the vertex array
    // remembers them with the buffer bound now. A change to Vertex's fields must be carried
    // through here and in the shader.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, mu)));
    glBindVertexArray(0);

    const std::uint8_t full = 255;
    // A single full-coverage pixel: sampled anywhere it gives alpha 1, so untextured images can
    // use the same shader path as glyphs.
    white_ = CoverageTexture(1, 1, &full);
    ok_ = glGetError() == GL_NO_ERROR;
    if (!ok_) Log::Error("UiRenderer: the GL context refused the UI's objects");
    return ok_;
}

unsigned UiRenderer::TextureFor(const FontAtlas& atlas) {
    // An atlas is uploaded the first time a text needs it and found by its address afterwards, so
    // its pixels must not change after that.
    auto found = textures_.find(&atlas);
    if (found != textures_.end()) return found->second;
    const GLuint texture = CoverageTexture(atlas.width(), atlas.height(), atlas.pixels().data());
    textures_.emplace(&atlas, texture);
    return texture;
}

void UiRenderer::Render(Engine& engine, int width, int height) {
    // Reset ahead of the early returns, so a frame with nothing to draw reports zeros and leaves
    // no quads from the last one.
    stats_ = {};
    vertices_.clear();
    batches_.clear();
    if (width <= 0 || height <= 0) return;
    // Pictures of cameras first: the UI below may show them.
    RenderTexture::RenderRequested();

    const std::vector<Canvas*> canvases = OverlayCanvases(engine);
    if (canvases.empty()) return;
    // Comes after the canvas test, so the GL objects are not built until there is a canvas to
    // draw.
    if (!Prepare()) return;
    pictures_.ForgetDead();
    // Collects quads and fetches the textures they need; the drawing state is set up only
    // afterwards, so uploads made on the way cannot disturb it.
    for (Canvas* canvas : canvases) Walk(canvas->gameObject(), canvas->scaleFactor(), Placement{}, 1);
    stats_.canvases = static_cast<int>(canvases.size());
    if (vertices_.empty()) return;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The target's alpha stays opaque, as the cameras' transparent pass keeps it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(program_);
    // Vertices are in Screen pixels, which need not match the size of the target, so the shader
    // divides by Screen's size and the viewport does the rest. The floor of 1 avoids dividing by
    // zero.
    glUniform2f(static_cast<GLint>(screenUniform_), static_cast<float>(std::max(1, Screen::width())),
                static_cast<float>(std::max(1, Screen::height())));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // At least doubling keeps a slowly growing UI from changing the size every frame: from 1000
    // bytes, a need of 1100 gives 2000, while a need of 5000 gives 5000.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Asking for fresh storage lets the driver keep the old block for draws still reading it,
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches_) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glUniform1f(static_cast<GLint>(rgbaUniform_), batch.rgba ? 1.0f : 0.0f);
        glUniform4f(static_cast<GLint>(maskUniform_), batch.mask.on, batch.mask.cutOff, batch.mask.softness,
                    batch.mask.hard);
        glUniform2f(static_cast<GLint>(maskShapeUniform_), batch.mask.shape, batch.mask.aspect);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++stats_.drawCalls;
    }
    stats_.quads = static_cast<int>(vertices_.size() / 6);

    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    // Clearing the depth buffer obeys this mask; left off, a later depth clear would do nothing.
    glDepthMask(GL_TRUE);
}

void UiRenderer::Walk(GameObject& object, float scale, const Placement& parent, float alpha) {
    // Returning here skips the children as well, so an inactive object hides its whole subtree.
    if (!object.activeSelf()) return;
    const std::optional<Placement> placed = UiPlacement::Of(object, parent);
    if (!placed) return;  // shrunk away, children and all
    const Placement& placement = *placed;
    // Alpha multiplies down the tree: two nested objects that each give 0.5 leave the inner one's
    // children at 0.25. At zero the subtree is skipped.
    alpha *= CanvasGroupAlpha(object);
    if (alpha <= 0) return;
    for (const auto& component : object.components()) {
        // A disabled component hides only itself; the object's other components and its children
        // are still visited.
        if (!component->enabled()) continue;
        if (const auto* image = ComponentCast<const Image>(component.get())) AddImage(*image, scale, placement, alpha);
        else if (const auto* text = ComponentCast<const Text>(component.get())) AddText(*text, scale, placement, alpha);
    }
    // Children follow the object's own components, so they are drawn over it, and later siblings
    // over earlier ones.
    for (Transform* child : object.transform().children()) Walk(child->gameObject(), scale, placement, alpha);
}

void UiRenderer::AddImage(const Image& image, float scale, const Placement& placement, float alpha) {
    const RectTransform* rt = image.GetComponent<RectTransform>();
    if (!rt || image.color.a * alpha <= 0) return;
    Vec4 colour = image.color;
    colour.a *= alpha;
    Rect r = rt->ScreenRect();

    MaskState mask;
    if (const auto* soft = image.GetComponent<SoftMask>(); soft && soft->enabled()) {
        mask.on = 1;
        mask.cutOff = soft->cutOff();
        mask.softness = soft->softness;
        mask.hard = soft->hardBlend() ? 1.0f : 0.0f;
        mask.shape = soft->shape == SoftMask::Shape::Radial ? 0.0f : 1.0f;
        // A rectangle of 200 by 100 gives 2. Without height there is no ratio, so 1 stands in.
        mask.aspect = r.height > 0 ? r.width / r.height : 1.0f;
        if (mask.cutOff >= 1) return;  // fully open: nothing of it shows
    }
    // Taken before preserveAspect may shrink r, so the mask spans the whole rectangle even when
    // the picture fills part of it.
    const Vec2 maskOrigin(r.x, r.y), maskSize(r.width, r.height);

    const Sprite* sprite = image.sprite.get();
    unsigned texture = 0;
    if (sprite && sprite->texture) texture = pictures_.For(sprite->texture);
    // A texture with nothing in it yet (a render target not drawn) shows nothing.
    if (sprite && sprite->texture && !texture) return;
    // The order of the tests matters: texture is non-zero only when there is a sprite, so sprite
    // is not followed when null. An image without a sprite or texture becomes a solid rectangle in
    // its colour.
    if (!texture || sprite->width <= 0 || sprite->height <= 0) {
        AddQuad(white_, false, mask, Quad{r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1}, placement, colour,
                maskOrigin, maskSize);
        return;
    }

    const Texture& source = *sprite->texture;
    const float tw = static_cast<float>(std::max(1, source.width())), th = static_cast<float>(std::max(1, source.height()));
    // u left to right; v of the sprite's bottom and top rows (render targets store rows bottom-up).
    const bool bottomUp = source.externalHandle != 0;
    // Sprite rows count from the top. In a texture 64 high, row 16 is v = 0.25 for uploaded pixels
    // and 0.75 for a render target.
    const auto V = [&](float yFromTop) { return bottomUp ? 1 - yFromTop / th : yFromTop / th; };
    const float u0 = sprite->x / tw, u1 = (sprite->x + sprite->width) / tw;
    const float vBottom = V(sprite->y + sprite->height), vTop = V(sprite->y);

    if (image.type == Image::Type::Sliced && sprite->hasBorder()) {
        const Canvas* canvas = rt->rootCanvas();
        const float reference = canvas ? canvas->referencePixelsPerUnit : 100.0f;
        // Borders are given in sprite pixels. With a reference of 100, 100 pixels per unit, a
        // multiplier of 1 and a scale of 2, a border of 10 covers 20 screen pixels.
        const float toScreen = reference / std::max(1e-3f, sprite->pixelsPerUnit) *
                               std::max(0.0f, image.pixelsPerUnitMultiplier) * scale;
        const Vec4& b = sprite->border;  // left, bottom, right, top
        float xs[4], ys[4];
        Cuts(r.x, r.width, b.x * toScreen, b.z * toScreen, xs);
        Cuts(r.y, r.height, b.y * toScreen, b.w * toScreen, ys);
        const float us[4] = {u0, (sprite->x + b.x) / tw, (sprite->x + sprite->width - b.z) / tw, u1};
        // Runs from the bottom row to the top one to match ys, hence the bottom border (b.y)
        // before the top one (b.w).
        const float vs[4] = {vBottom, V(sprite->y + sprite->height - b.y), V(sprite->y + b.w), vTop};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Drops pieces without area, such as the column of a border that is 0 or a centre
                // squeezed out by Cuts.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                AddQuad(texture, true, mask, Quad{xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]},
                        placement, colour, maskOrigin, maskSize);
            }
        return;
    }

    if (image.preserveAspect && r.width > 0 && r.height > 0) {
        // The sprite's shape, as large as fits, centred in the rectangle.
        const float want = sprite->width / sprite->height;
        // A 2:1 sprite in a rectangle of 300 by 100 has want = 2 against a ratio of 3, so the
        // width becomes 200 and x moves in by 50.
        if (r.width / r.height > want) {
            const float w = r.height * want;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / want;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    AddQuad(texture, true, mask, Quad{r.x, r.y, r.x + r.width, r.y + r.height, u0, vBottom, u1, vTop}, placement,
            colour, maskOrigin, maskSize);
}

void UiRenderer::AddText(const Text& text, float scale, const Placement& placement, float alpha) {
    const RectTransform* rt = text.GetComponent<RectTransform>();
    if (!rt || text.text().empty() || text.color.a * alpha <= 0 || text.fontSize <= 0) return;
    const Rect r = rt->ScreenRect();
    const int pixelSize = text.FitPixelSize(
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale))), scale,
        Vec2(r.width, r.height));
    const FontAtlas* atlas = FontAtlas::Get(text.font, std::max(1, pixelSize));
    if (!atlas) return;
    // Glyphs baked at the clamped size are stretched to the size asked for.
    const float stretch = static_cast<float>(std::max(1, pixelSize)) / static_cast<float>(atlas->pixelSize());
    const unsigned texture = TextureFor(*atlas);

    const std::vector<std::u32string> lines = Lines(FontAtlas::DecodeUtf8(text.text()));
    const float lineHeight = atlas->lineHeight() * stretch;
    const float ascent = atlas->ascent() * stretch;
    // Each line's height includes the gap below it; the last line's gap is taken off so it does
    // not push the block off centre.
    const float blockHeight = lineHeight * static_cast<float>(lines.size()) - atlas->lineGap() * stretch;

    const int a = static_cast<int>(text.alignment);
    // Relies on the alignment values running row by row, three to a row: 5 gives column 2 and row
    // 1, right and middle.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float top = r.y + r.height;
    // Screen y grows upwards and top is the block's upper edge: a block of 40 in a rectangle of
    // 100 starts at 70, leaving 30 above and 30 below.
    if (row == 1) top = r.y + (r.height + blockHeight) * 0.5f;
    else if (row == 2) top = r.y + blockHeight;

    // Glyph boxes once, drawn in layers: shadow, outline, then the letters.
    std::vector<Quad> glyphs;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        const float lineWidth = atlas->Advance(line) * stretch;
        float pen = r.x;
        if (column == 1) pen = r.x + (r.width - lineWidth) * 0.5f;
        else if (column == 2) pen = r.x + r.width - lineWidth;
        // Whole pixels keep the glyphs as sharp as they were baked.
        pen = std::round(pen);
        const float baseline = std::round(top - ascent - lineHeight * static_cast<float>(i));
        for (char32_t c : line) {
            const FontAtlas::Glyph* g = atlas->Find(c);
            // A character the atlas lacks takes no room, since the pen stays where it is.
            if (!g) continue;
            // A glyph with an empty box adds no quad but still advances the pen. Glyph y is
            // measured downwards from the baseline, so y1 and v1 belong to the quad's bottom edge.
            if (g->x1 > g->x0 && g->y1 > g->y0)
                glyphs.push_back(Quad{pen + g->x0 * stretch, baseline - g->y1 * stretch, pen + g->x1 * stretch,
                                      baseline - g->y0 * stretch, g->u0, g->v1, g->u1, g->v0});
            pen += g->advance * stretch;
        }
    }
    const MaskState none;
    const auto layer = [&](Vec2 shift, Vec4 colour) {
        colour.a *= alpha;
        if (colour.a <= 0) return;
        // Each quad is copied, so the shifts of one layer do not carry over into the next.
        for (Quad q : glyphs) {
            q.x0 += shift.x, q.x1 += shift.x, q.y0 += shift.y, q.y1 += shift.y;
            AddQuad(texture, false, none, q, placement, colour);
        }
    };
    if (text.shadowOffset.x != 0 || text.shadowOffset.y != 0) layer(text.shadowOffset * scale, text.shadowColor);
    if (text.outlineWidth > 0) {
        const float w = text.outlineWidth * scale;
        // Eight directions, and a ring halfway in so wide outlines have no gaps.
        const int rings = w > 2.5f ? 2 : 1;
        // A width of 4 draws rings at 4 and then at 2, which makes 16 quads a glyph before the
        // letter itself.
        for (int ring = rings; ring >= 1; --ring) {
            const float d = w * static_cast<float>(ring) / static_cast<float>(rings);
            for (int k = 0; k < 8; ++k) {
                const float angle = static_cast<float>(k) * 0.785398163f;
                layer(Vec2(std::cos(angle), std::sin(angle)) * d, text.outlineColor);
            }
        }
    }
    // Last, so the letters cover the middle of their own outline and shadow.
    layer(Vec2(0), text.color);
}

void UiRenderer::AddQuad(unsigned texture, bool rgba, const MaskState& mask, const Quad& q,
                         const Placement& placement, const Vec4& c, Vec2 maskOrigin, Vec2 maskSize) {
    // Compares with the last batch only: joining an earlier one would save a draw call but put
    // this quad beneath what was added in between.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().rgba != rgba ||
        !(batches_.back().mask == mask))
        batches_.push_back(Batch{texture, rgba, mask, static_cast<int>(vertices_.size()), 0});
    // Two opposite corners are placed and the other two mix their x and y, so a placement may move
    // and scale but not rotate.
    const Vec2 p0 = placement.Apply(Vec2(q.x0, q.y0)), p1 = placement.Apply(Vec2(q.x1, q.y1));
    // Measured against the whole image rather than this quad, so the nine pieces of a sliced image
    // share one unbroken mask. A size of 0 gives 0 instead of a division by zero.
    const auto m = [&](float x, float y) {
        return Vec2(maskSize.x > 0 ? (x - maskOrigin.x) / maskSize.x : 0, maskSize.y > 0 ? (y - maskOrigin.y) / maskSize.y : 0);
    };
    const Vec2 m0 = m(q.x0, q.y0), m1 = m(q.x1, q.y1);
    const Vertex corners[6] = {
        {p0.x, p0.y, q.u0, q.v0, c[0], c[1], c[2], c[3], m0.x, m0.y},
        {p1.x, p0.y, q.u1, q.v0, c[0], c[1], c[2], c[3], m1.x, m0.y},
        {p1.x, p1.y, q.u1, q.v1, c[0], c[1], c[2], c[3], m1.x, m1.y},
        {p0.x, p0.y, q.u0, q.v0, c[0], c[1], c[2], c[3], m0.x, m0.y},
        {p1.x, p1.y, q.u1, q.v1, c[0], c[1], c[2], c[3], m1.x, m1.y},
        {p0.x, p1.y, q.u0, q.v1, c[0], c[1], c[2], c[3], m0.x, m1.y},
    };
    // Any new batch was opened before this insert, so its first index points at the corners added
    // here.
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    batches_.back().count += 6;
}

std::function<void(int, int)> UiRenderer::Pass() {
    // Shared, because std::function needs a target it can copy; the renderer and its GL objects
    // live until the last copy of the function goes.
    auto renderer = std::make_shared<UiRenderer>();
    return [renderer](int width, int height) {
        if (!Engine::HasCurrent()) return;
        renderer->Render(Engine::Current(), width, height);
        g_lastStats = renderer->stats();
    };
}

UiStats UiRenderer::LastStats() { return g_lastStats; }

} // namespace engine
