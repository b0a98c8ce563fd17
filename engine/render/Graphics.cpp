#include "engine/render/Graphics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlProgram.h"
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

std::vector<Graphics*>& Live() {
    static std::vector<Graphics*> live;
    return live;
}

static_assert(sizeof(DrawInstance) == 39 * sizeof(float), "the instance layout below reads packed floats");

// Vertex inputs: the mesh's own, then the instance's.
enum Location : GLuint {
    kPosition = 0,
    kNormal = 1,
    kModel = 2,       // four columns: 2 to 5
    kNormalFrom = 6,  // three columns: 6 to 8
    kColor = 9,
    kRim = 10,
    kOutline = 11,
    kDrawnX = 12,
};

// Half-Lambert wrap lighting over a sky fill: faces turned from the sun still
// get the ambient light, more of it from the sky above than bounced off the
// ground below, so their sides read as shade of the same toy colour, never mud.
// The wrap term sits between linear and squared: squared alone darkens the
// faces just past side-on too fast. The sum is capped at full brightness so lit
// faces keep their hue. Flat-faced shapes (FACETED: boxes and quads) are lit
// once per face in the vertex shader, since the light is the same all over a
// face; round ones per pixel.
const char* const kLighting = R"(
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
vec3 Lighting(vec3 n) {
    vec3 fill = uAmbient * mix(vec3(0.95, 0.9, 0.8), vec3(1.25, 1.25, 1.3), n.y * 0.5 + 0.5);
    float wrap = dot(n, uTowardLight) * 0.5 + 0.5;
    float diffuse = 0.5 * wrap * (1.0 + wrap);
    return min(fill + uLightColor * diffuse, vec3(1.0));
}
)";

// Per-instance and per-face values reach the fragments flat: nothing to interpolate.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
flat out vec4 vColor;
#if defined(LIT) && defined(FACETED)
flat out vec3 vFrontLight;
flat out vec3 vBackLight;  // a quad seen from behind
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#if defined(EDGED) || defined(CLIPPED)
out vec3 vWorld;
#endif
#ifdef EDGED
layout(location = 10) in vec4 aRim;
layout(location = 11) in vec4 aOutline;
flat out vec4 vRim;
flat out vec4 vOutline;
#endif
#ifdef CLIPPED
layout(location = 12) in vec2 aDrawnX;
flat out vec2 vDrawnX;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vColor = aColor;
#if defined(LIT) && defined(FACETED)
    float len = length(vNormal);
    vec3 n = len > 0.0 ? vNormal / len : vec3(0.0, 1.0, 0.0);
    vFrontLight = Lighting(n);
    vBackLight = Lighting(-n);
#endif
#ifdef TEXTURED
    // A texture lies across each face from the shape's own axes (shapes are
    // unit-sized about their centre): the whole picture on every box face.
    vec3 a = abs(aNormal);
    vec2 uv = a.y >= a.x && a.y >= a.z ? aPosition.xz
            : a.x >= a.z ? vec2(sign(aNormal.x) * aPosition.z, aPosition.y)
                         : vec2(-sign(aNormal.z) * aPosition.x, aPosition.y);
    vUv = vec2(uv.x + 0.5, 0.5 - uv.y);
#endif
    vec4 world = model * vec4(aPosition, 1.0);
#if defined(EDGED) || defined(CLIPPED)
    vWorld = world.xyz;
#endif
#ifdef EDGED
    vRim = aRim;
    vOutline = aOutline;
#endif
#ifdef CLIPPED
    vDrawnX = aDrawnX;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Edge light, for shaders that ask for it: where the surface turns side-on to
// the eye, a band toward the rim colour and, outermost, the outline colour; on
// a see-through surface the edge turns opaque with it, like the rim of a glass.
const char* const kFragmentShader = R"(
in vec3 vNormal;
flat in vec4 vColor;
#if defined(LIT) && defined(FACETED)
flat in vec3 vFrontLight;
flat in vec3 vBackLight;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if defined(EDGED) || defined(CLIPPED)
in vec3 vWorld;
#endif
#ifdef EDGED
flat in vec4 vRim;
flat in vec4 vOutline;
uniform vec4 uEye;  // the camera's position (w 1), or the direction toward it (w 0)
#endif
#ifdef CLIPPED
flat in vec2 vDrawnX;  // the world x range drawn
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef CLIPPED
    if (vWorld.x < vDrawnX.x || vWorld.x > vDrawnX.y) discard;
#endif
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    vec3 color = vColor.rgb * texel.rgb;
    float alpha = vColor.a * texel.a;
#else
    // Most pieces are plain colour: no texture fetch for every pixel of theirs.
    vec3 color = vColor.rgb;
    float alpha = vColor.a;
#endif
#if defined(EDGED) || (defined(LIT) && !defined(FACETED))
    float len = length(vNormal);
    vec3 n = len > 0.0 ? vNormal / len : vec3(0.0, 1.0, 0.0);
    if (!gl_FrontFacing) n = -n;
#endif
#ifdef LIT
#ifdef FACETED
    color *= gl_FrontFacing ? vFrontLight : vBackLight;
#else
    color *= Lighting(n);
#endif
#endif
#ifdef EDGED
    vec3 toEye = normalize(uEye.xyz - vWorld * uEye.w);
    float side = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);  // 0 facing the eye, 1 side-on
    float rim = vRim.a * smoothstep(0.3, 0.55, side);
    float ink = vOutline.a * smoothstep(0.58, 0.7, side);
    color = mix(mix(color, vRim.rgb, rim), vOutline.rgb, ink);
    alpha = max(alpha, max(rim, ink));
#endif
#ifdef GREYSCALE
    color = vec3(dot(color, vec3(0.299, 0.587, 0.114)));
#endif
    fragColor = vec4(color, alpha);
}
)";

const char* VariantName(int variant) {
    switch (static_cast<ShaderVariant>(variant)) {
    case ShaderVariant::Lit: return "lit";
    case ShaderVariant::LitGreyscale: return "lit greyscale";
    case ShaderVariant::Unlit: return "unlit";
    case ShaderVariant::UnlitGreyscale: return "unlit greyscale";
    }
    return "?";
}

} // namespace

struct Graphics::GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

struct Graphics::Program {
    GLuint id = 0;
    GLint viewProjection = -1, towardLight = -1, lightColor = -1, ambient = -1, texture = -1, eye = -1;
    bool tried = false;  // built, or failed and said so
};

// Each look plain or textured, without or with edge light and drawn range, for
// round or flat-faced shapes: the index is the look, plus kTextured, plus
// kEdgedOrCut, plus kFaceted.
constexpr int kTextured = kShaderVariantCount, kEdgedOrCut = 2 * kShaderVariantCount,
              kFaceted = 4 * kShaderVariantCount;
constexpr int kProgramCount = 8 * kShaderVariantCount;

int ProgramIndex(const DrawBatch& batch, bool textured) {
    const bool faceted = batch.geometry.kind == PrimitiveKind::Box || batch.geometry.kind == PrimitiveKind::Quad;
    return static_cast<int>(batch.variant) + (textured ? kTextured : 0) + (batch.edgedOrCut ? kEdgedOrCut : 0) +
           (faceted ? kFaceted : 0);
}

Graphics::Graphics() : programs_(new Program[kProgramCount]) {
    Live().push_back(this);
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        Log::Error("Graphics: no OpenGL ES context is current; nothing will be drawn");
        return;
    }
    if (!BuildPrograms()) return;
    glGenBuffers(1, &instanceBuffer_);
    // Untextured materials sample this: one white texel.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    GlTextureCache::SetSampling(false);
    ok_ = glGetError() == GL_NO_ERROR;
    if (!ok_) Log::Error("Graphics: the GL context refused the renderer's buffers (" + ContextDescription() + ")");
    if (ok_) afterCameras = UiRenderer::Pass();
}

Graphics::~Graphics() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (!glGetString(GL_VERSION)) {  // the context is gone, and its objects with it
        textures_.Abandon();
        return;
    }
    if (white_) glDeleteTextures(1, &white_);
    for (auto& [key, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh->vao);
        glDeleteBuffers(1, &mesh->vertices);
        glDeleteBuffers(1, &mesh->indices);
    }
    for (int i = 0; i < kProgramCount; ++i)
        if (programs_[i].id) glDeleteProgram(programs_[i].id);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

// The plain programs are built up front, together, so a context that cannot
// run them is known at once; the rest when a frame first needs them, since
// most scenes use only a few of the combinations.
bool Graphics::BuildPrograms() {
    constexpr int kUpFront = 2 * kShaderVariantCount;
    std::vector<GlProgramSource> sources;
    for (int index = 0; index < kUpFront; ++index) sources.push_back(ProgramSource(index));
    const std::vector<GlProgramBuilt> built = BuildGlPrograms(sources);
    bool ok = true;
    for (int index = 0; index < kUpFront; ++index)
        ok = FinishProgram(index, built[static_cast<std::size_t>(index)]) && ok;
    return ok;
}

GlProgramSource Graphics::ProgramSource(int index) {
    const int variant = index % kShaderVariantCount;
    const auto v = static_cast<ShaderVariant>(variant);
    std::string defines = "#version 300 es\n";
    if (index & kTextured) defines += "#define TEXTURED 1\n";
    if (index & kEdgedOrCut) defines += "#define EDGED 1\n#define CLIPPED 1\n";
    const bool faceted = (index & kFaceted) != 0;
    if (faceted) defines += "#define FACETED 1\n";
    const bool lit = v == ShaderVariant::Lit || v == ShaderVariant::LitGreyscale;
    if (lit) defines += "#define LIT 1\n";
    if (v == ShaderVariant::LitGreyscale || v == ShaderVariant::UnlitGreyscale) defines += "#define GREYSCALE 1\n";

    // The lighting's uniforms live in the one stage that lights.
    return {defines + (lit && faceted ? kLighting : "") + kVertexShader,
            defines + "precision mediump float;\n" + (lit && !faceted ? kLighting : "") + kFragmentShader};
}

bool Graphics::FinishProgram(int index, const GlProgramBuilt& built) {
    Program& program = programs_[index];
    program.tried = true;
    program.id = built.id;
    if (!program.id) {
        std::string kind = VariantName(index % kShaderVariantCount);
        if (index & kTextured) kind += " textured";
        if (index & kEdgedOrCut) kind += " edge-lit";
        if (index & kFaceted) kind += " flat-faced";
        Log::Error("Graphics: the " + kind + " shader " + built.error);
        return false;
    }
    program.viewProjection = glGetUniformLocation(program.id, "uViewProjection");
    program.towardLight = glGetUniformLocation(program.id, "uTowardLight");
    program.lightColor = glGetUniformLocation(program.id, "uLightColor");
    program.ambient = glGetUniformLocation(program.id, "uAmbient");
    program.texture = glGetUniformLocation(program.id, "uTexture");
    program.eye = glGetUniformLocation(program.id, "uEye");
    return true;
}

// The programs a pass needs that are not built yet go together, as the
// up-front ones do: a new scene's first frame often needs several.
void Graphics::BuildProgramsFor(const CameraPass& pass) {
    std::vector<int> missing;
    for (int b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b) {
        const DrawBatch& batch = list_.batches[static_cast<std::size_t>(b)];
        const int index = ProgramIndex(batch, batch.texture && textures_.For(batch.texture) != 0);
        if (!programs_[index].tried && std::find(missing.begin(), missing.end(), index) == missing.end())
            missing.push_back(index);
    }
    if (missing.size() < 2) return;  // one is built where it is first drawn
    std::vector<GlProgramSource> sources;
    for (int index : missing) sources.push_back(ProgramSource(index));
    const std::vector<GlProgramBuilt> built = BuildGlPrograms(sources);
    for (std::size_t i = 0; i < missing.size(); ++i) FinishProgram(missing[i], built[i]);
}

const Graphics::Program& Graphics::ProgramFor(int index) {
    Program& program = programs_[index];
    if (!program.tried) FinishProgram(index, BuildGlPrograms({ProgramSource(index)}).front());
    return program;
}

Graphics::GpuMesh& Graphics::MeshFor(GeometryKey key) {
    auto found = meshes_.find(key);
    if (found != meshes_.end()) return *found->second;

    const MeshGeometry geometry = MeshGeometry::Build(key);
    auto mesh = std::make_unique<GpuMesh>();
    mesh->indexCount = static_cast<GLsizei>(geometry.indices.size());
    glGenVertexArrays(1, &mesh->vao);
    glBindVertexArray(mesh->vao);
    glGenBuffers(1, &mesh->vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &mesh->indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    for (GLuint location = kModel; location <= kDrawnX; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return *meshes_.emplace(key, std::move(mesh)).first->second;
}

void Graphics::Render(int width, int height) {
    if (Engine::HasCurrent()) Render(Engine::Current(), width, height);
}

void Graphics::Render(Engine& engine, int width, int height) {
    stats_ = {};
    if (!ok_ || width <= 0 || height <= 0) return;
    textures_.ForgetDead();
    list_.Build(engine, width, height);
    stats_.cameras = static_cast<int>(list_.passes.size());
    stats_.culled = list_.culledInstances;

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    if (list_.passes.empty()) {
        if (!warnedNoCamera_) Log::Warning("Graphics: no camera is rendering");
        warnedNoCamera_ = true;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    DrawPasses(width, height);
    glViewport(0, 0, width, height);
    if (afterCameras) afterCameras(width, height);
}

void Graphics::DrawPasses(int width, int height) {
    if (!list_.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const std::size_t bytes = list_.instances.size() * sizeof(DrawInstance);
        // A fresh store each time lets the driver keep drawing from the old one.
        if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list_.instances.data());
    }
    for (const CameraPass& pass : list_.passes) DrawPass(pass, width, height);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void Graphics::RenderCamera(Engine& engine, const Camera& camera, int width, int height) {
    if (!ok_ || width <= 0 || height <= 0) return;
    // DrawPass reads list_; the frame's own list goes back once the picture is drawn.
    DrawList frame = std::move(list_);
    list_ = DrawList{};
    list_.BuildFor(engine, camera, width, height);
    DrawPasses(width, height);
    list_ = std::move(frame);
}

void Graphics::DrawPass(const CameraPass& pass, int width, int height) {
    glViewport(pass.viewportX, pass.viewportY, pass.viewportWidth, pass.viewportHeight);
    const bool partial = pass.viewportX != 0 || pass.viewportY != 0 || pass.viewportWidth != width ||
                         pass.viewportHeight != height;
    // Clears cover the whole target unless limited: a camera drawing a corner must not wipe the rest.
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(pass.viewportX, pass.viewportY, pass.viewportWidth, pass.viewportHeight);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    if (pass.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Our triangles wind counter-clockwise about their outward normals; seen
    // through a projection that keeps x right and y up, front faces turn clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // Where the edge light looks from: the eye of a perspective camera, the way
    // back along the view of an orthographic one.
    const Mat4 cameraToWorld = glm::inverse(pass.view);
    const bool orthographic = pass.projection[3][3] > 0.5f;
    const Vec4 eye = orthographic ? Vec4(Vec3(cameraToWorld[2]), 0) : Vec4(Vec3(cameraToWorld[3]), 1);
    BuildProgramsFor(pass);
    bool programSet[kProgramCount] = {};
    int current = -1;
    bool blending = false;
    glActiveTexture(GL_TEXTURE0);
    GLuint boundTexture = 0;
    for (int b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b) {
        const DrawBatch& batch = list_.batches[static_cast<std::size_t>(b)];
        GLuint texture = batch.texture ? textures_.For(batch.texture) : 0;
        const int variant = ProgramIndex(batch, texture != 0);
        if (!texture) texture = white_;
        const Program& program = ProgramFor(variant);
        if (!program.id) continue;  // said so when it failed to build
        if (variant != current) {
            glUseProgram(program.id);
            current = variant;
            if (!programSet[variant]) {
                programSet[variant] = true;
                glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &pass.viewProjection[0][0]);
                glUniform3fv(program.towardLight, 1, &list_.lighting.towardLight[0]);
                glUniform3fv(program.lightColor, 1, &list_.lighting.lightColor[0]);
                glUniform3fv(program.ambient, 1, &list_.lighting.ambient[0]);
                glUniform1i(program.texture, 0);
                glUniform4fv(program.eye, 1, &eye[0]);
            }
        }
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        if (batch.transparent != blending) {
            blending = batch.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                // The target's alpha stays opaque, so screenshots do not turn see-through.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        // Double-sided batches still set the winding: gl_FrontFacing flips their normals.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        if (batch.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);

        GpuMesh& mesh = MeshFor(batch.geometry);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const std::size_t base = static_cast<std::size_t>(batch.firstInstance) * sizeof(DrawInstance);
        const auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        const GLsizei stride = sizeof(DrawInstance);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(DrawInstance, model) + column * sizeof(Vec4)));
        glVertexAttribPointer(kNormalFrom + 0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, normal0)));
        glVertexAttribPointer(kNormalFrom + 1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, normal1)));
        glVertexAttribPointer(kNormalFrom + 2, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, normal2)));
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, color)));
        glVertexAttribPointer(kRim, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, rim)));
        glVertexAttribPointer(kOutline, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, outline)));
        glVertexAttribPointer(kDrawnX, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, drawnX)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, batch.instanceCount);

        ++stats_.drawCalls;
        stats_.instances += batch.instanceCount;
        stats_.triangles += mesh.indexCount / 3 * batch.instanceCount;
    }
}

Graphics* Graphics::Current() { return Live().empty() ? nullptr : Live().back(); }

RenderStats Graphics::Stats() {
    const Graphics* current = Current();
    return current ? current->stats() : RenderStats{};
}

std::string Graphics::ContextDescription() {
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const GLubyte* version = glGetString(GL_VERSION);
    if (!renderer || !version) return "no context";
    return std::string(reinterpret_cast<const char*>(renderer)) + " | " + reinterpret_cast<const char*>(version);
}

} // namespace engine
