#pragma once
// A light. The renderer uses one main light, the first enabled directional
// light on an active object, shining along its transform's forward (+z); what
// faces away from it still gets the scene's ambient light. Without a light the
// renderer lights the scene from above, over the left shoulder of a camera
// looking along +z.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
public:
    Light();
    LightType type = LightType::Directional;
    Vec3 color{1, 1, 1};
    float intensity = 1;

    // The main light, or null.
    static Light* main();
};

// Lighting that no light component carries. Process-wide, like Application's
// settings: a scene builder sets it, and tests put it back.
struct RenderSettings {
    static inline const Vec3 kDefaultAmbient{0.45f, 0.45f, 0.5f};
    static inline Vec3 ambientLight{0.45f, 0.45f, 0.5f};
    // The direction light travels in when the scene has no light of its own.
    static Vec3 fallbackLightDirection() { return glm::normalize(Vec3(0.4f, -1.0f, 0.6f)); }
};

} // namespace engine
