#include "game/run/PropPictures.h"

#ifndef __EMSCRIPTEN__
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/native/OffscreenContext.h"
#include "engine/render/Picture.h"
#include "engine/render/native/PngFile.h"
#include "engine/resources/Resources.h"
#include "game/run/Studio.h"
#include "game/state/models/PropLibrary.h"
#include "game/state/roster/CharacterDetails.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace PropPictures {

namespace {

constexpr float kFov = 30;
constexpr float kTurnDegrees = 25;    // the side shows as well as the front
constexpr float kLookDownDegrees = 30;  // and the top: lily pads and lanes are flat
constexpr float kMargin = 1.08f;
const engine::Vec4 kBackground{0.56f, 0.57f, 0.6f, 1};

constexpr float Radians(float degrees) { return degrees * 3.14159265f / 180; }

} // namespace

std::vector<std::string> Names() {
    std::vector<std::string> names;
    const std::string palette = std::filesystem::path(PropLibrary::PaletteFile).filename().string();
    for (const engine::FolderEntry& entry : engine::Resources::ListFolder(PropLibrary::Folder)) {
        const std::filesystem::path file(entry.name);
        if (entry.isFolder || file.extension() != ".json" || entry.name == palette) continue;
        names.push_back(file.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

engine::Picture Draw(engine::OffscreenContext& context, const PropLibrary& library, const std::string& name,
                     int pixels) {
    const int side = pixels * Studio::kOversample;
    if (context.width() != side || context.height() != side) {
        engine::Log::Error("PropPictures: the drawing context is not " + std::to_string(side) + " pixels square");
        return {};
    }
    engine::GameObject& studio = engine::GameObject::Create("PictureStudio");
    engine::GameObject& subject = engine::GameObject::Create(name);
    subject.transform().SetParent(&studio.transform(), false);
    library.Attach(subject, name);  // a broken file draws its placeholder box, which is worth seeing too

    // The camera's axes. Like the game's camera it stands on the near side (-z),
    // looking forward at the subject, here from a little to its left.
    const float turn = Radians(kTurnDegrees), down = Radians(kLookDownDegrees);
    const engine::Vec3 back(-std::sin(turn) * std::cos(down), std::sin(down), -std::cos(turn) * std::cos(down));
    const engine::Vec3 right = glm::normalize(glm::cross(engine::Vec3(0, 1, 0), back));
    const engine::Vec3 up = glm::cross(back, right);

    engine::Vec3 low, high;
    if (!Studio::WorldBounds(subject, low, high)) {
        engine::Log::Error("PropPictures: props file \"" + name + "\" has no shape to draw");
        engine::Destroy(studio);
        return {};
    }
    // The bounds' corners across and along the view, so the frame fits what shows.
    const engine::Vec3 centre = (low + high) * 0.5f;
    float across = 0.1f, depth = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 p(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
        const engine::Vec3 d = p - centre;
        across = std::max({across, std::fabs(glm::dot(d, right)), std::fabs(glm::dot(d, up))});
        depth = std::max(depth, std::fabs(glm::dot(d, back)));
    }
    across *= kMargin;
    const float distance = across / std::tan(Radians(kFov) * 0.5f) + depth;

    Studio::Shot shot;
    shot.eye = centre + back * distance;
    shot.target = centre;
    shot.fieldOfView = kFov;
    shot.nearClip = std::max(0.05f, (distance - depth) * 0.5f);
    shot.farClip = distance + depth * 2 + 1;
    shot.background = kBackground;
    engine::Picture picture = Studio::Take(context, studio, shot);
    engine::Destroy(studio);
    // See-through parts leave the cleared alpha behind; the picture is opaque.
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
    return picture;
}

int DrawAll(const std::string& folder, int pixels, const std::vector<std::string>& names, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder + ": " + ec.message();
        return 0;
    }
    engine::OffscreenContext context(pixels * Studio::kOversample, pixels * Studio::kOversample);
    if (!context.ok()) {
        error = "cannot draw off-screen: " + context.error();
        return 0;
    }
    // Some props draw with the characters' shaders.
    CharacterDetails::RegisterShaders();
    const std::shared_ptr<PropLibrary> library = PropLibrary::Load();
    const std::vector<std::string> todo = names.empty() ? Names() : names;
    int written = 0;
    std::vector<std::string> failed;
    for (const std::string& name : todo) {
        const engine::Picture picture = Draw(context, *library, name, pixels);
        // The studio goes before the next one is built.
        engine::Engine::Current().Step(0);
        if (!picture.empty() && engine::WritePng((std::filesystem::path(folder) / (name + ".png")).string(), picture))
            ++written;
        else
            failed.push_back(name);
    }
    if (todo.empty()) error = "no props files in the content folder";
    if (!failed.empty()) {
        error = "no picture for";
        for (const std::string& name : failed) error += " " + name;
    }
    return written;
}

} // namespace PropPictures
#endif
