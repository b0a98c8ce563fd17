#pragma once
// The off-screen photo studio the picture tools share: a subject built under a
// studio object, a camera and a sun put beside it, one frame drawn at a
// multiple of the wanted size and shrunk so the edges stay smooth. Desktop
// builds only.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {
class OffscreenContext;
}

namespace Studio {

// Pictures are drawn this many times larger than they are written.
constexpr int kOversample = 4;

// The box round every shape under root, in world space; false when there is none.
bool WorldBounds(engine::GameObject& root, engine::Vec3& low, engine::Vec3& high);

struct Shot {
    engine::Vec3 eye{0, 0, 5};
    engine::Vec3 target{0};
    float fieldOfView = 30;
    float nearClip = 0.05f;
    float farClip = 100;
    engine::Vec4 background{0, 0, 0, 0};
};

// Puts the camera and the sun into studio, draws one frame into context and
// returns it shrunk by kOversample (empty when nothing could be read). The
// studio stays; the caller destroys it.
engine::Picture Take(engine::OffscreenContext& context, engine::GameObject& studio, const Shot& shot);

} // namespace Studio
