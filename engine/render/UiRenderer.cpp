#include "engine/render/UiRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Gl.h"
#include "engine/render/GlProgram.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

namespace {

UiStats g_lastStats;

// Positions are Screen pixels from the bottom-left; a coverage texture's red
// channel is the alpha (the plain white one makes an Image's quad solid).
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uCoverage;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uCoverage, vUv).r);
}
)";

GLuint CoverageTexture(int width, int height, const std::uint8_t* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Lines of a text, split at line breaks.
std::vector<std::u32string> Lines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') lines.emplace_back();
        else if (c != U'\r') lines.back().push_back(c);
    }
    return lines;
}

} // namespace

UiRenderer::~UiRenderer() {
    if (!glGetString(GL_VERSION)) return;  // the context is gone, and its objects with it
    for (auto& [atlas, texture] : textures_) glDeleteTextures(1, &texture);
    if (white_) glDeleteTextures(1, &white_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool UiRenderer::Prepare() {
    if (tried_) return ok_;
    tried_ = true;
    std::string error;
    program_ = BuildGlProgram(kVertexShader, kFragmentShader, error);
    if (!program_) {
        Log::Error("UiRenderer: the UI shader " + error);
        return false;
    }
    screenUniform_ = glGetUniformLocation(program_, "uScreen");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uCoverage"), 0);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    const std::uint8_t full = 255;
    white_ = CoverageTexture(1, 1, &full);
    ok_ = glGetError() == GL_NO_ERROR;
    if (!ok_) Log::Error("UiRenderer: the GL context refused the UI's objects");
    return ok_;
}

unsigned UiRenderer::TextureFor(const FontAtlas& atlas) {
    auto found = textures_.find(&atlas);
    if (found != textures_.end()) return found->second;
    const GLuint texture = CoverageTexture(atlas.width(), atlas.height(), atlas.pixels().data());
    textures_.emplace(&atlas, texture);
    return texture;
}

void UiRenderer::Render(Engine& engine, int width, int height) {
    stats_ = {};
    vertices_.clear();
    batches_.clear();
    if (width <= 0 || height <= 0) return;

    std::vector<Canvas*> canvases;
    for (Component* component : engine.components()) {
        auto* canvas = dynamic_cast<Canvas*>(component);
        if (!canvas || !canvas->isActiveAndEnabled() || canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        // A canvas inside another is drawn as part of the outer one, in its place.
        if (RectTransform* rt = canvas->GetComponent<RectTransform>(); rt && rt->rootCanvas() != canvas) continue;
        canvases.push_back(canvas);
    }
    if (canvases.empty()) return;
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    if (!Prepare()) return;
    for (Canvas* canvas : canvases) Walk(canvas->gameObject(), canvas->scaleFactor());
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
    glUniform2f(static_cast<GLint>(screenUniform_), static_cast<float>(std::max(1, Screen::width())),
                static_cast<float>(std::max(1, Screen::height())));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches_) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++stats_.drawCalls;
    }
    stats_.quads = static_cast<int>(vertices_.size() / 6);

    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void UiRenderer::Walk(GameObject& object, float scale) {
    if (!object.activeSelf()) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) AddImage(*image, scale);
        else if (const auto* text = dynamic_cast<const Text*>(component.get())) AddText(*text, scale);
    }
    for (Transform* child : object.transform().children()) Walk(child->gameObject(), scale);
}

void UiRenderer::AddImage(const Image& image, float) {
    const RectTransform* rt = image.GetComponent<RectTransform>();
    if (!rt || image.color.a <= 0) return;
    // Sprite pictures are not loaded yet: every Image is its colour.
    const Rect r = rt->ScreenRect();
    AddQuad(white_, r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, &image.color[0]);
}

void UiRenderer::AddText(const Text& text, float scale) {
    const RectTransform* rt = text.GetComponent<RectTransform>();
    if (!rt || text.text().empty() || text.color.a <= 0 || text.fontSize <= 0) return;
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
    const FontAtlas* atlas = FontAtlas::Get(text.font, std::max(1, pixelSize));
    if (!atlas) return;
    // Glyphs baked at the clamped size are stretched to the size asked for.
    const float stretch = static_cast<float>(std::max(1, pixelSize)) / static_cast<float>(atlas->pixelSize());
    const unsigned texture = TextureFor(*atlas);
    const Rect r = rt->ScreenRect();

    const std::vector<std::u32string> lines = Lines(FontAtlas::DecodeUtf8(text.text()));
    const float lineHeight = atlas->lineHeight() * stretch;
    const float ascent = atlas->ascent() * stretch;
    const float blockHeight = lineHeight * static_cast<float>(lines.size()) - atlas->lineGap() * stretch;

    const int a = static_cast<int>(text.alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float top = r.y + r.height;
    if (row == 1) top = r.y + (r.height + blockHeight) * 0.5f;
    else if (row == 2) top = r.y + blockHeight;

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
            if (!g) continue;
            if (g->x1 > g->x0 && g->y1 > g->y0)
                AddQuad(texture, pen + g->x0 * stretch, baseline - g->y1 * stretch, pen + g->x1 * stretch,
                        baseline - g->y0 * stretch, g->u0, g->v1, g->u1, g->v0, &text.color[0]);
            pen += g->advance * stretch;
        }
    }
}

void UiRenderer::AddQuad(unsigned texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, const float* c) {
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back(Batch{texture, static_cast<int>(vertices_.size()), 0});
    const Vertex corners[6] = {
        {x0, y0, u0, v0, c[0], c[1], c[2], c[3]}, {x1, y0, u1, v0, c[0], c[1], c[2], c[3]},
        {x1, y1, u1, v1, c[0], c[1], c[2], c[3]}, {x0, y0, u0, v0, c[0], c[1], c[2], c[3]},
        {x1, y1, u1, v1, c[0], c[1], c[2], c[3]}, {x0, y1, u0, v1, c[0], c[1], c[2], c[3]},
    };
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    batches_.back().count += 6;
}

std::function<void(int, int)> UiRenderer::Pass() {
    auto renderer = std::make_shared<UiRenderer>();
    return [renderer](int width, int height) {
        if (!Engine::HasCurrent()) return;
        renderer->Render(Engine::Current(), width, height);
        g_lastStats = renderer->stats();
    };
}

UiStats UiRenderer::LastStats() { return g_lastStats; }

} // namespace engine
