/*
 * Renders a live 3D model into a UI image. Start settles which character to show; LateUpdate
 * builds the studio on the first frame it can, then sways the model and requests a render each
 * frame. Build creates the model, camera, render texture and sprite together, and a non-null
 * camera_ marks that it succeeded. The studio is a separate object, so OnDestroy has to remove it.
 */
#include "game/menus/TrinkletPortrait.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"
#include "game/state/roster/CharacterModelLoader.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Defined here, where RenderTexture is a complete type; the header only forward-declares it, and
// the unique_ptr needs the full type to delete it.
TrinkletPortrait::TrinkletPortrait() = default;
TrinkletPortrait::~TrinkletPortrait() = default;

void TrinkletPortrait::Start() {
    image_ = GetComponent<engine::Image>();
    if (characterName.empty()) {
        const MasterController* master = MasterController::Instance();
        const LevelsController* levels = LevelsController::Instance();
        const int level = master ? master->CurrentLevel() : 0;
        // An out-of-range level or a missing controller leaves the name empty, and Build then
        // refuses.
        if (levels && level >= 0 && level < levels->LevelCount()) characterName = levels->GetLevelTrinkletName(level);
    }
}

void TrinkletPortrait::LateUpdate() {
    if (!image_) return;
    // A picture given by the level's catalogue wins over the studio.
    if (!camera_ && image_->sprite && image_->sprite->texture) return;
    // A failed build is tried again next frame, with the Image hidden meanwhile.
    if (!camera_ && !Build()) {
        image_->SetEnabled(false);
        return;
    }
    image_->SetEnabled(true);
    clock_ += engine::Time::unscaledDeltaTime();
    if (model_) {
        // A sine of the unscaled clock, so it keeps moving while paused. With the defaults the yaw
        // peaks at 205 degrees after 0.75 s and is back at 180 after 1.5 s. The lower limit of 0.1
        // prevents a division by zero.
        const float sway = std::sin(clock_ * 6.2831853f / std::max(0.1f, swaySeconds)) * swayDegrees;
        model_->transform().SetLocalEulerAngles(engine::Vec3(0, 180 + sway, 0));
    }
    target_->RequestRender(camera_.get());
}

bool TrinkletPortrait::Build() {
    // Both refusals come before any object is created, so repeated attempts leave nothing behind.
    if (!engine::Graphics::Current() || characterName.empty()) return false;
    const engine::TemplatePtr found =
        engine::Resources::FindTemplate(std::string(CharacterModelLoader::EndGameFolder) + characterName);
    if (!found) {
        engine::Log::Warning("TrinkletPortrait: no model \"" + characterName + "\" to show");
        characterName.clear();  // asked once
        return false;
    }

    engine::GameObject& studio = engine::GameObject::Create("PortraitStudio");
    studio.transform().SetPosition(studioPosition);
    studio_ = &studio;
    engine::GameObject& model = engine::Instantiate(*found, studioPosition, engine::Quat(1, 0, 0, 0), &studio.transform());
    model.transform().SetLocalEulerAngles(engine::Vec3(0, 180, 0));
    if (auto* details = model.GetComponent<CharacterDetails>()) details->MarkAsAvailable();
    model_ = &model;

    // Frame the model's box: centre it, and fit its height (or width) with some air.
    engine::Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (auto* renderer : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const auto* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh) continue;
        const engine::Mat4 m = renderer->transform().localToWorldMatrix();
        const engine::Vec3 half = filter->mesh->size * 0.5f;
        // The three bits of corner pick the sign on x, y and z: 5 is binary 101, giving +x, -y,
        // +z. All eight corners are transformed because a rotated box's extremes can lie at any of
        // them.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local = filter->mesh->center +
                engine::Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z);
            const engine::Vec3 world(m * engine::Vec4(local, 1));
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
    }
    // With no mesh found the limits are still inverted, so the camera aims at a point half a unit
    // above the studio floor.
    if (low.x > high.x) low = high = studioPosition + engine::Vec3(0, 0.5f, 0);
    const engine::Vec3 centre = (low + high) * 0.5f;
    const float extent = std::max({high.y - low.y, high.x - low.x, high.z - low.z, 0.2f});
    constexpr float kFov = 30;
    // The first term is the distance at which the extent fills the 30-degree view; the second
    // steps back half the model's depth, so its near side fits too. An extent of 2 gives 3.73 + 1
    // = 4.73 units.
    const float distance = extent * 0.5f / std::tan(kFov * 0.5f * 3.14159265f / 180) + extent * 0.5f;

    engine::GameObject& lens = engine::GameObject::Create("PortraitCamera");
    lens.transform().SetParent(&studio.transform(), false);
    lens.transform().SetPosition(centre + engine::Vec3(0, extent * 0.25f, -distance));
    lens.transform().LookAt(centre);
    auto& camera = lens.AddComponent<engine::Camera>();
    camera.fieldOfView = kFov;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = distance * 4;
    camera.backgroundColor = engine::Vec4(0, 0, 0, 0);  // the panel shows around the model
    // Drawn only into the picture, never onto the screen.
    camera.SetEnabled(false);
    camera_ = &camera;

    target_ = std::make_unique<engine::RenderTexture>(pixels, pixels);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "Portrait " + characterName;
    sprite->width = sprite->height = static_cast<float>(pixels);
    sprite->texture = target_->texture();
    image_->sprite = sprite;
    image_->preserveAspect = true;
    return true;
}

void TrinkletPortrait::OnDestroy() {
    if (studio_) engine::Destroy(studio_.get());
    target_.reset();
}
