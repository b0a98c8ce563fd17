#pragma once
// Drives a soft mask's cut-off from the scroll bar of its object, for trying
// the wipe by hand.
#include "engine/core/Component.h"

namespace engine {
class Scrollbar;
class SoftMask;
} // namespace engine

class CutOffSlider : public engine::Component {
public:
    engine::Ref<engine::SoftMask> SoftMask;  // scene setting
    engine::Ref<engine::Scrollbar> sb;

protected:
    void Start() override;
};
