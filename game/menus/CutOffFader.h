#pragma once
// The wipe over the screen: opens (cut-off up to 1) or closes (down to 0) the
// soft mask of its object by FadeSpeed a frame, and lets touches through the
// overlay except while it is fully closed. F1 and F2 open and close it by hand.
#include "engine/core/Component.h"

namespace engine {
class GraphicIgnoreRaycast;
class SoftMask;
} // namespace engine

class CutOffFader : public engine::Component {
public:
    engine::Ref<engine::SoftMask> sms;
    float FadeSpeed = 0.1f;  // cut-off change per frame
    bool HardBlend = true;
    bool InTransistion = false;
    engine::Ref<engine::GraphicIgnoreRaycast> gir;

    // The opening fade.
    void FadeOut();
    // The closing fade.
    void FadeIn();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine FadeOutIE();
    engine::Routine FadeInIE();
};
