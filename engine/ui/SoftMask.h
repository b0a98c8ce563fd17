#pragma once
// A wipe effect on the Image of its object: the picture shows only where a
// gradient across its rectangle lies at or above the cut-off, so cut-off 0
// shows all of it and 1 none. The edge is feathered unless hard blend is on.
#include "engine/core/Component.h"

namespace engine {

class SoftMask : public Component {
public:
    enum class Shape {
        Radial,    // opens from the centre outward, like an iris
        Diagonal,  // opens from the bottom-left corner to the top-right
    };

    Shape shape = Shape::Radial;
    // The feathered band, as a fraction of the gradient's length.
    float softness = 0.12f;

    // Kept as set, even past 0..1: a fade may overshoot before it settles.
    float cutOff() const { return cutOff_; }
    void SetCutOff(float value) { cutOff_ = value; }
    bool hardBlend() const { return hardBlend_; }
    void SetHardBlend(bool hard) { hardBlend_ = hard; }

    // How opaque the masked picture is at a point of its rectangle, (0, 0) its
    // bottom-left corner and (1, 1) its top-right; aspect is width / height.
    // The renderer draws the same function.
    float Coverage(float u, float v, float aspect) const;

private:
    float cutOff_ = 0;
    bool hardBlend_ = false;
};

} // namespace engine
