/*
 * Measures a subject and photographs it. WorldBounds gives a caller the box to frame, and Take
 * puts a camera and a light under the studio object, renders the current engine once and averages
 * the result down. The context must be kOversample times the wanted size on each side. Each Take
 * adds a new camera and light, which stay until the caller destroys the studio.
 */
#include "game/run/Studio.h"

#ifndef __EMSCRIPTEN__
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/host/native/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Studio {

namespace {

constexpr engine::Vec3 kSunColour{1.0f, 0.95f, 0.85f};
// The way the light travels: down and towards -z, so it comes from above and from the side where a
// Shot's default eye stands. It need not be unit length, as it only serves to aim the light.
constexpr engine::Vec3 kSunDirection{0.45f, -1.0f, -0.6f};

// Averages each square of factor × factor pixels, weighting colour by coverage
// so the see-through edges do not darken.
engine::Picture Shrink(const engine::Picture& big, int factor) {
    engine::Picture small;
    // Integer division: 1024 pixels at factor 4 give 256, and a remainder at the right or bottom
    // edge would be dropped.
    small.width = big.width / factor;
    small.height = big.height / factor;
    small.pixels.assign(static_cast<std::size_t>(small.width) * static_cast<std::size_t>(small.height) * 4, 0);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            // With factor 4, let 8 of 16 samples be opaque with red 200 and the rest clear: r is
            // 1600 and a is 8, so red stays 200 and alpha becomes 127.5, rounded to 128.
            float r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const engine::Rgba8 p = big.at(x * factor + dx, y * factor + dy);
                    const float w = p.a / 255.0f;
                    r += p.r * w;
                    g += p.g * w;
                    b += p.b * w;
                    a += w;
                }
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(small.width) + static_cast<std::size_t>(x)) * 4;
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            // A fully clear square has no colour to average and would divide by zero; its bytes
            // stay 0.
            if (a > 0) {
                small.pixels[i] = byte(r / a);
                small.pixels[i + 1] = byte(g / a);
                small.pixels[i + 2] = byte(b / a);
            }
            small.pixels[i + 3] = byte(a * 255.0f / static_cast<float>(factor * factor));
        }
    return small;
}

} // namespace

bool WorldBounds(engine::GameObject& root, engine::Vec3& low, engine::Vec3& high) {
    // Starts inside out so that the first corner sets both ends. The negated max is needed because
    // a float's min() is the smallest positive value.
    low = engine::Vec3(std::numeric_limits<float>::max());
    high = engine::Vec3(-std::numeric_limits<float>::max());
    for (auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(false)) {
        const auto* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh) continue;
        const engine::Mat4 m = renderer->transform().localToWorldMatrix();
        const engine::Vec3 half = filter->mesh->size * 0.5f;
        // The three bits of corner pick the signs: 5 is binary 101, giving +x, -y, +z. All eight
        // are needed, since a rotation can make any of them the outermost.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local = filter->mesh->center + engine::Vec3(corner & 1 ? half.x : -half.x,
                                                                           corner & 2 ? half.y : -half.y,
                                                                           corner & 4 ? half.z : -half.z);
            const engine::Vec3 world(m * engine::Vec4(local, 1));
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
    }
    // One axis is enough to test, because each corner updates all three together.
    return low.x <= high.x;
}

engine::Picture Take(engine::OffscreenContext& context, engine::GameObject& studio, const Shot& shot) {
    engine::GameObject& lens = engine::GameObject::Create("PictureCamera");
    lens.transform().SetParent(&studio.transform(), false);
    // The position is set before LookAt, which aims from where the object stands.
    lens.transform().SetPosition(shot.eye);
    lens.transform().LookAt(shot.target);
    auto& camera = lens.AddComponent<engine::Camera>();
    camera.fieldOfView = shot.fieldOfView;
    camera.nearClipPlane = shot.nearClip;
    camera.farClipPlane = shot.farClip;
    camera.backgroundColor = shot.background;

    engine::GameObject& sun = engine::GameObject::Create("PictureLight");
    sun.transform().SetParent(&studio.transform(), false);
    sun.AddComponent<engine::Light>().color = kSunColour;
    // Aims at a point offset from the light itself, so only the direction counts, wherever the
    // studio stands.
    sun.transform().LookAt(sun.transform().position() + kSunDirection);

    context.Render(engine::Engine::Current());
    const engine::Picture big = context.ReadPixels();
    return big.empty() ? big : Shrink(big, kOversample);
}

} // namespace Studio
#endif
