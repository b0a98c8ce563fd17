#pragma once
// The goal panel's picture of the level's prize character: its model, posed in
// a small studio far from the lanes, drawn by a camera of its own into a
// texture that the Image on this object shows. Without a GL renderer (a
// headless run with no screenshot) the Image stays hidden rather than blank.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {
class Camera;
class Image;
class RenderTexture;
} // namespace engine

class TrinkletPortrait : public engine::Component {
public:
    TrinkletPortrait();
    ~TrinkletPortrait() override;
    // The model's name under the end-lane folder; empty: the current level's prize.
    std::string characterName;
    int pixels = 256;
    // Where the studio stands: beyond every play camera's far plane.
    engine::Vec3 studioPosition{-5000, 0, -5000};
    float swayDegrees = 25;
    float swaySeconds = 3;

    bool showing() const { return camera_ != nullptr; }
    engine::GameObject* model() const { return model_.get(); }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool Build();

    engine::Ref<engine::Image> image_;
    engine::Ref<engine::GameObject> studio_, model_;
    engine::Ref<engine::Camera> camera_;
    std::unique_ptr<engine::RenderTexture> target_;
    float clock_ = 0;
};
