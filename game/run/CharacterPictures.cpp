#include "game/run/CharacterPictures.h"

#ifndef __EMSCRIPTEN__
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/native/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/render/native/PngFile.h"
#include "engine/resources/Resources.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/roster/CharacterModelLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace CharacterPictures {

namespace {

constexpr float kFov = 30;
// The model turns this far from facing the camera: the face and one side show.
constexpr float kTurnDegrees = 28;
constexpr engine::Vec3 kSunColour{1.0f, 0.95f, 0.85f};
constexpr engine::Vec3 kSunDirection{0.45f, -1.0f, -0.6f};

// The box round every shape of the model, in world space.
bool WorldBounds(engine::GameObject& model, engine::Vec3& low, engine::Vec3& high) {
    low = engine::Vec3(std::numeric_limits<float>::max());
    high = engine::Vec3(-std::numeric_limits<float>::max());
    for (auto* renderer : model.GetComponentsInChildren<engine::MeshRenderer>(false)) {
        const auto* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh) continue;
        const engine::Mat4 m = renderer->transform().localToWorldMatrix();
        const engine::Vec3 half = filter->mesh->size * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local = filter->mesh->center + engine::Vec3(corner & 1 ? half.x : -half.x,
                                                                           corner & 2 ? half.y : -half.y,
                                                                           corner & 4 ? half.z : -half.z);
            const engine::Vec3 world(m * engine::Vec4(local, 1));
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
    }
    return low.x <= high.x;
}

// Averages each square of factor × factor pixels, weighting colour by coverage
// so the see-through edges do not darken.
engine::Picture Shrink(const engine::Picture& big, int factor) {
    engine::Picture small;
    small.width = big.width / factor;
    small.height = big.height / factor;
    small.pixels.assign(static_cast<std::size_t>(small.width) * static_cast<std::size_t>(small.height) * 4, 0);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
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

engine::Picture Draw(engine::OffscreenContext& context, const std::string& modelPath, int pixels) {
    const engine::TemplatePtr found = engine::Resources::FindTemplate(modelPath);
    if (!found) {
        engine::Log::Error("CharacterPictures: no model \"" + modelPath + "\" to draw");
        return {};
    }
    if (context.width() != pixels * kOversample || context.height() != pixels * kOversample) {
        engine::Log::Error("CharacterPictures: the drawing context is not " + std::to_string(pixels * kOversample) +
                           " pixels square");
        return {};
    }
    engine::GameObject& studio = engine::GameObject::Create("PictureStudio");
    engine::GameObject& model = engine::Instantiate(*found, &studio.transform());
    model.transform().SetLocalEulerAngles(engine::Vec3(0, kTurnDegrees, 0));
    if (auto* details = model.GetComponent<CharacterDetails>()) details->MarkAsAvailable();

    engine::Vec3 low, high;
    if (!WorldBounds(model, low, high)) low = high = engine::Vec3(0, 0.5f, 0);
    const engine::Vec3 centre = (low + high) * 0.5f;
    const float extent = std::max({high.y - low.y, high.x - low.x, 0.2f}) * 1.08f;
    const float depth = high.z - low.z;
    const float distance = extent * 0.5f / std::tan(kFov * 0.5f * 3.14159265f / 180) + depth * 0.5f;

    engine::GameObject& lens = engine::GameObject::Create("PictureCamera");
    lens.transform().SetParent(&studio.transform(), false);
    lens.transform().SetPosition(centre + engine::Vec3(0, extent * 0.12f, distance));
    lens.transform().LookAt(centre);
    auto& camera = lens.AddComponent<engine::Camera>();
    camera.fieldOfView = kFov;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = distance * 4 + depth;
    camera.backgroundColor = engine::Vec4(0, 0, 0, 0);

    engine::GameObject& sun = engine::GameObject::Create("PictureLight");
    sun.transform().SetParent(&studio.transform(), false);
    sun.AddComponent<engine::Light>().color = kSunColour;
    sun.transform().LookAt(sun.transform().position() + kSunDirection);

    context.Render(engine::Engine::Current());
    const engine::Picture big = context.ReadPixels();
    engine::Destroy(studio);
    return big.empty() ? big : Shrink(big, kOversample);
}

int DrawAll(const std::string& folder, int pixels, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder + ": " + ec.message();
        return 0;
    }
    engine::OffscreenContext context(pixels * kOversample, pixels * kOversample);
    if (!context.ok()) {
        error = "cannot draw off-screen: " + context.error();
        return 0;
    }
    int written = 0;
    std::vector<std::string> failed;
    for (const std::string& name : CharacterModelLoader::LoadRosterList()) {
        const std::optional<std::string> modelFolder = CharacterModelLoader::FindModelFolder(name);
        const engine::Picture picture = modelFolder ? Draw(context, *modelFolder + name, pixels) : engine::Picture{};
        // The studio goes before the next one is built.
        engine::Engine::Current().Step(0);
        if (!picture.empty() && engine::WritePng((std::filesystem::path(folder) / (name + ".png")).string(), picture))
            ++written;
        else
            failed.push_back(name);
    }
    if (!failed.empty()) {
        error = "no picture for";
        for (const std::string& name : failed) error += " " + name;
    }
    return written;
}

} // namespace CharacterPictures
#endif
