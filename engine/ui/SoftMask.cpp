#include "engine/ui/SoftMask.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SoftMask::Coverage(float u, float v, float aspect) const {
    float g = 0;
    if (shape == Shape::Radial) {
        // Distance from the centre in height units, so the iris stays round on any screen;
        // 1 is a little past the corners so cut-off 1 leaves nothing.
        const float dx = (u - 0.5f) * std::max(aspect, 1e-3f);
        const float dy = v - 0.5f;
        const float corner = std::sqrt(0.25f * aspect * aspect + 0.25f);
        g = std::sqrt(dx * dx + dy * dy) / (corner * 1.001f);
    } else {
        g = (u + v) * 0.5f * 0.999f;
    }
    if (hardBlend_ || softness <= 0) return g >= cutOff_ ? 1.0f : 0.0f;
    // The band slides from just below 0 to just above 1, so both ends are clean.
    const float w = softness;
    return std::clamp((g - cutOff_ * (1 + w) + w) / w, 0.0f, 1.0f);
}

} // namespace engine
