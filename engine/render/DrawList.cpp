#include "engine/render/DrawList.h"

#include "engine/core/ComponentSet.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

ShaderVariant VariantOf(const Shader* shader) {
    static const ShaderPtr standard = Shader::Find("Standard");
    const ShaderTraits traits = shader ? shader->traits() : (standard ? standard->traits() : ShaderTraits{});
    if (traits.lit) return traits.greyscale ? ShaderVariant::LitGreyscale : ShaderVariant::Lit;
    return traits.greyscale ? ShaderVariant::UnlitGreyscale : ShaderVariant::Unlit;
}

namespace {

void LightEdges(DrawInstance& instance, const Shader* shader) {
    static const ShaderPtr standard = Shader::Find("Standard");
    const Shader* look = shader ? shader : standard.get();
    if (!look) return;
    instance.rim = look->traits().rim;
    instance.outline = look->traits().outline;
}

bool Transparent(const Shader* shader) {
    if (shader) return shader->traits().transparent;
    static const ShaderPtr standard = Shader::Find("Standard");
    return standard && standard->traits().transparent;
}

// Opaque batches sort by program first: each switch of program costs more than
// a switch of geometry.
int OpaqueOrder(const DrawBatch& a, const DrawBatch& b) {
    if (a.variant != b.variant) return static_cast<int>(a.variant) < static_cast<int>(b.variant) ? -1 : 1;
    if (!(a.geometry == b.geometry)) return a.geometry < b.geometry ? -1 : 1;
    if (a.doubleSided != b.doubleSided) return a.doubleSided ? 1 : -1;
    if (a.mirrored != b.mirrored) return a.mirrored ? 1 : -1;
    if (a.edgedOrCut != b.edgedOrCut) return a.edgedOrCut ? 1 : -1;
    if (a.texture != b.texture) return std::less<const Texture*>()(a.texture.get(), b.texture.get()) ? -1 : 1;
    return 0;
}

struct Plane {
    Vec3 normal;
    float offset;
};

// The six planes bounding what a view-projection matrix keeps (normals inward).
void FrustumPlanes(const Mat4& m, Plane (&planes)[6]) {
    const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float len = glm::length(Vec3(p[i]));
        planes[i] = len > 0 ? Plane{Vec3(p[i]) / len, p[i].w / len} : Plane{Vec3(0), 1};
    }
}

bool SphereVisible(const Plane (&planes)[6], const Vec3& centre, float radius) {
    for (const Plane& plane : planes)
        if (glm::dot(plane.normal, centre) + plane.offset < -radius) return false;
    return true;
}

} // namespace

void DrawList::Gather(Engine& engine) {
    items_.clear();
    for (Component* c : engine.Extension<ComponentSetOf<MeshRenderer>>().items()) {
        auto* renderer = static_cast<MeshRenderer*>(c);
        if (!renderer->isActiveAndEnabled()) continue;
        const MaterialPtr material = renderer->material();
        if (!material) continue;
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        const Mesh& mesh = *filter->mesh;

        Item item;
        item.key.geometry = MeshGeometry::KeyFor(mesh);
        item.key.variant = VariantOf(material->shader.get());
        item.key.transparent = Transparent(material->shader.get());
        item.key.doubleSided = mesh.kind == PrimitiveKind::Quad;
        item.key.texture = material->mainTexture;
        if (!item.key.texture && !material->texture.empty()) item.key.texture = Resources::Find<Texture>(material->texture);
        item.layer = renderer->gameObject().layer();

        const Mat4 model = renderer->transform().localToWorldMatrix() * MeshGeometry::Placement(mesh);
        const Vec3 c0(model[0]), c1(model[1]), c2(model[2]);
        // The inverse transpose up to a factor: the cofactor columns. Unlike the
        // inverse it exists for flattened shapes too, and its sign follows the
        // determinant, which for a mirrored object turns normals back outward.
        const Vec3 n0 = glm::cross(c1, c2), n1 = glm::cross(c2, c0), n2 = glm::cross(c0, c1);
        const float det = glm::dot(c0, n0);
        // The columns grow with the square of the piece's size; scaled together
        // so the longest is unit length, a ground slab's normals stay within
        // what a fragment shader's medium precision holds, and keep their directions.
        const float longest = std::max({glm::length(n0), glm::length(n1), glm::length(n2)});
        const float scale = (det < 0 ? -1.0f : 1.0f) / (longest > 0 ? longest : 1.0f);
        item.key.mirrored = det < 0;
        item.instance.model = model;
        item.instance.normal0 = n0 * scale;
        item.instance.normal1 = n1 * scale;
        item.instance.normal2 = n2 * scale;
        item.instance.color = material->color;
        LightEdges(item.instance, material->shader.get());
        item.instance.drawnX = renderer->drawnX;
        item.key.edgedOrCut = item.instance.rim.a > 0 || item.instance.outline.a > 0 ||
                              renderer->drawnX.x > -kDrawnEverywhere || renderer->drawnX.y < kDrawnEverywhere;
        item.centre = Vec3(model[3]);
        const float stretch = std::max({glm::length(c0), glm::length(c1), glm::length(c2)});
        item.radius = MeshGeometry::BoundingRadius(item.key.geometry) * stretch;
        if (!std::isfinite(item.radius) || stretch <= 0) continue;
        items_.push_back(item);
    }
}


// Where a piece's bounding sphere can show, in normalised device coordinates;
// the whole screen when it reaches the camera's near side.
DrawList::ScreenRect DrawList::RectOf(const CameraPass& pass, bool orthographic, const Item& item) {
    const Vec4 v = pass.view * Vec4(item.centre, 1);
    const float r = item.radius;
    const float sx = pass.projection[0][0], sy = pass.projection[1][1];
    if (orthographic) {
        const float cx = sx * v.x + pass.projection[3][0], cy = sy * v.y + pass.projection[3][1];
        return {cx - sx * r, cy - sy * r, cx + sx * r, cy + sy * r};
    }
    const float nearest = v.z - r;
    if (nearest <= 1e-4f) return {-1e9f, -1e9f, 1e9f, 1e9f};
    const float farthest = v.z + r;
    // Over the sphere's box, x / z is largest at the largest x over the smallest
    // z when that x is positive, and over the largest z otherwise.
    const auto high = [&](float top) { return top >= 0 ? top / nearest : top / farthest; };
    const auto low = [&](float bottom) { return bottom <= 0 ? bottom / nearest : bottom / farthest; };
    return {sx * low(v.x - r), sy * low(v.y - r), sx * high(v.x + r), sy * high(v.y + r)};
}

void DrawList::AddPass(const Camera& camera, int targetWidth, int targetHeight) {
    CameraPass pass;
    pass.camera = &camera;
    const auto px = [](float fraction, int size) {
        return static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(size)));
    };
    pass.viewportX = px(camera.rect.x, targetWidth);
    pass.viewportY = px(camera.rect.y, targetHeight);
    pass.viewportWidth = std::min(px(camera.rect.z, targetWidth), targetWidth - pass.viewportX);
    pass.viewportHeight = std::min(px(camera.rect.w, targetHeight), targetHeight - pass.viewportY);
    if (pass.viewportWidth <= 0 || pass.viewportHeight <= 0) return;

    pass.view = camera.worldToCameraMatrix();
    pass.projection =
        camera.ProjectionMatrix(static_cast<float>(pass.viewportWidth) / static_cast<float>(pass.viewportHeight));
    pass.viewProjection = pass.projection * pass.view;
    pass.clearFlags = camera.clearFlags;
    pass.clearColor = camera.backgroundColor;
    pass.firstBatch = static_cast<int>(batches.size());

    Plane planes[6];
    FrustumPlanes(pass.viewProjection, planes);
    visible_.clear();
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const Item& item = items_[static_cast<std::size_t>(i)];
        const bool layerShown = item.layer < 0 || item.layer > 31 || ((camera.cullingMask >> item.layer) & 1);
        if (layerShown && SphereVisible(planes, item.centre, item.radius)) visible_.push_back(i);
        else ++culledInstances;
    }

    const auto split = std::stable_partition(visible_.begin(), visible_.end(),
                                             [&](int i) { return !items_[static_cast<std::size_t>(i)].key.transparent; });
    // Distance along the camera's forward, for every piece seen.
    depth_.resize(items_.size());
    for (int i : visible_) depth_[static_cast<std::size_t>(i)] = (pass.view * Vec4(items_[static_cast<std::size_t>(i)].centre, 1)).z;
    const auto depthOf = [&](int i) { return depth_[static_cast<std::size_t>(i)]; };

    // Opaque pieces: one batch per look, its pieces nearest first, so that what
    // stands in front fills the depth buffer before what it hides is shaded.
    // The batches go nearest first too, each at the depth of its nearest piece.
    std::stable_sort(visible_.begin(), split, [&](int a, int b) {
        const int order = OpaqueOrder(items_[static_cast<std::size_t>(a)].key, items_[static_cast<std::size_t>(b)].key);
        return order != 0 ? order < 0 : depthOf(a) < depthOf(b);
    });
    runs_.clear();
    for (auto it = visible_.begin(); it != split; ++it) {
        const Item& item = items_[static_cast<std::size_t>(*it)];
        if (runs_.empty() || !items_[static_cast<std::size_t>(visible_[runs_.back().first])].key.SameDraw(item.key))
            runs_.push_back({static_cast<std::size_t>(it - visible_.begin()), 0});
        ++runs_.back().count;
    }
    std::stable_sort(runs_.begin(), runs_.end(), [&](const Run& a, const Run& b) {
        return depthOf(visible_[a.first]) < depthOf(visible_[b.first]);
    });
    for (const Run& run : runs_) {
        DrawBatch batch = items_[static_cast<std::size_t>(visible_[run.first])].key;
        batch.firstInstance = static_cast<int>(instances.size());
        batch.instanceCount = static_cast<int>(run.count);
        batches.push_back(batch);
        for (std::size_t k = 0; k < run.count; ++k)
            instances.push_back(items_[static_cast<std::size_t>(visible_[run.first + k])].instance);
    }

    // Farthest first, by distance along the camera's forward.
    std::stable_sort(split, visible_.end(), [&](int a, int b) { return depthOf(a) > depthOf(b); });

    // Transparent pieces, far to near. Order matters only where pieces overlap on
    // screen, so a piece may join an earlier batch of its kind when nothing drawn
    // since overlaps it: blob shadows across a street then take one draw, not one
    // each between the see-through pieces around them.
    const auto transparentBegin = static_cast<std::size_t>(split - visible_.begin());
    const std::size_t transparentCount = visible_.size() - transparentBegin;
    open_.clear();
    placed_.clear();
    assigned_.assign(transparentCount, 0);
    for (std::size_t k = 0; k < transparentCount; ++k) {
        const Item& item = items_[static_cast<std::size_t>(visible_[transparentBegin + k])];
        const ScreenRect rect = RectOf(pass, camera.orthographic, item);
        int target = -1;
        for (int b = static_cast<int>(open_.size()) - 1; b >= 0; --b)
            if (open_[static_cast<std::size_t>(b)].key.SameDraw(item.key)) {
                target = b;
                break;
            }
        // Joining batch `target` draws the piece before every batch made after it:
        // allowed when none of their pieces overlaps it. Only batches made after
        // it hold such pieces, and they were all placed since the next one began.
        if (target >= 0 && target + 1 < static_cast<int>(open_.size())) {
            const std::size_t from = open_[static_cast<std::size_t>(target + 1)].firstPlaced;
            constexpr std::size_t kMostChecks = 512;
            bool clear = placed_.size() - from <= kMostChecks;
            for (std::size_t e = from; clear && e < placed_.size(); ++e)
                if (placed_[e].batch > target && placed_[e].rect.Overlaps(rect)) clear = false;
            if (!clear) target = -1;
        }
        if (target < 0) {
            open_.push_back({item.key, 0, placed_.size()});
            target = static_cast<int>(open_.size()) - 1;
        }
        ++open_[static_cast<std::size_t>(target)].count;
        placed_.push_back({target, rect});
        assigned_[k] = target;
    }
    const int firstTransparent = static_cast<int>(batches.size());
    for (OpenBatch& open : open_) {
        DrawBatch batch = open.key;
        batch.firstInstance = static_cast<int>(instances.size());
        batch.instanceCount = 0;
        batches.push_back(batch);
        instances.resize(instances.size() + static_cast<std::size_t>(open.count));
    }
    for (std::size_t k = 0; k < transparentCount; ++k) {
        DrawBatch& batch = batches[static_cast<std::size_t>(firstTransparent + assigned_[k])];
        instances[static_cast<std::size_t>(batch.firstInstance + batch.instanceCount++)] =
            items_[static_cast<std::size_t>(visible_[transparentBegin + k])].instance;
    }
    pass.batchCount = static_cast<int>(batches.size()) - pass.firstBatch;
    passes.push_back(pass);
}

void DrawList::Build(Engine& engine, int targetWidth, int targetHeight) {
    instances.clear();
    batches.clear();
    passes.clear();
    culledInstances = 0;

    lighting.ambient = RenderSettings::ambientLight;
    if (const Light* light = Light::main()) {
        const Vec3 forward = light->transform().forward();
        lighting.towardLight = glm::length(forward) > 0 ? -glm::normalize(forward) : Vec3(0, 1, 0);
        lighting.lightColor = light->color * light->intensity;
    } else {
        lighting.towardLight = -RenderSettings::fallbackLightDirection();
        lighting.lightColor = Vec3(0.75f);
    }

    if (targetWidth <= 0 || targetHeight <= 0) return;
    Gather(engine);
    for (const Camera* camera : Camera::allCameras()) AddPass(*camera, targetWidth, targetHeight);
}

void DrawList::BuildFor(Engine& engine, const Camera& camera, int targetWidth, int targetHeight) {
    Build(engine, 0, 0);  // the lights, and nothing drawn yet
    if (targetWidth <= 0 || targetHeight <= 0) return;
    Gather(engine);
    AddPass(camera, targetWidth, targetHeight);
}

} // namespace engine
