/*
 * Photographs character models one at a time. Draw builds a temporary studio holding one model,
 * fits the camera to the model's bounds, takes the shot and destroys the studio. DrawAll shares
 * one off-screen context between all the roster's models and writes each result as a PNG. A model
 * that fails does not stop the batch; its name ends up in error.
 */
#include "game/run/CharacterPictures.h"

#ifndef __EMSCRIPTEN__
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/native/OffscreenContext.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/render/native/PngFile.h"
#include "engine/resources/Resources.h"
#include "game/run/Studio.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/roster/CharacterModelLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace CharacterPictures {

namespace {

constexpr float kFov = 30;
// The model turns this far from facing the camera: the face and one side show.
constexpr float kTurnDegrees = 28;

} // namespace

engine::Picture Draw(engine::OffscreenContext& context, const std::string& modelPath, int pixels) {
    const engine::TemplatePtr found = engine::Resources::FindTemplate(modelPath);
    if (!found) {
        engine::Log::Error("CharacterPictures: no model \"" + modelPath + "\" to draw");
        return {};
    }
    // The context is larger than the picture by kOversample: with a factor of four, 128 pixels
    // need a 512 square.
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
    // A model without bounds is framed around a point half a unit up; the 0.2 floor below then
    // keeps the camera distance above zero.
    if (!Studio::WorldBounds(model, low, high)) low = high = engine::Vec3(0, 0.5f, 0);
    const engine::Vec3 centre = (low + high) * 0.5f;
    const float extent = std::max({high.y - low.y, high.x - low.x, 0.2f}) * 1.08f;
    const float depth = high.z - low.z;
    // Half the extent over tan 15° is the distance at which the extent fills the view; half the
    // depth is added so the model's front fits too. Extent 1.08 and depth 0.4 give 0.54 / 0.268 +
    // 0.2 ≈ 2.22.
    const float distance = extent * 0.5f / std::tan(kFov * 0.5f * 3.14159265f / 180) + depth * 0.5f;

    Studio::Shot shot;
    shot.eye = centre + engine::Vec3(0, extent * 0.12f, distance);
    shot.target = centre;
    shot.fieldOfView = kFov;
    shot.farClip = distance * 4 + depth;
    const engine::Picture picture = Studio::Take(context, studio, shot);
    engine::Destroy(studio);
    return picture;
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
        // Folder and name are joined as they are, so the folder must bring its own trailing slash.
        // A name without a folder gives an empty picture and counts as failed.
        const engine::Picture picture = modelFolder ? Draw(context, *modelFolder + name, pixels) : engine::Picture{};
        // The studio goes before the next one is built.
        engine::Engine::Current().Step(0);
        if (!picture.empty() && engine::WritePng((std::filesystem::path(folder) / (name + ".png")).string(), picture))
            ++written;
        else
            failed.push_back(name);
    }
    // Pictures already written stay and are still counted, so a caller has to check error as well
    // as the count.
    if (!failed.empty()) {
        error = "no picture for";
        for (const std::string& name : failed) error += " " + name;
    }
    return written;
}

} // namespace CharacterPictures
#endif
