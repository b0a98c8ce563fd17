#pragma once
// A mesh described by its primitive shape; the renderer makes the triangles.
// Every shape fills the box of extents `size` centred on `center`, in the
// object's space: a sphere of size (1, 1, 1) has diameter 1, a cylinder, cone
// or capsule stands along y (the cone's tip at the top), a quad lies in the xy
// plane facing −z.
#include "engine/core/Math.h"

#include <optional>
#include <string_view>

namespace engine {

enum class PrimitiveKind { Box, Sphere, Cylinder, Cone, Capsule, Quad };

struct Mesh {
    PrimitiveKind kind = PrimitiveKind::Box;
    Vec3 size{1, 1, 1};
    Vec3 center{0, 0, 0};

    // "Box", "box", "BOX" → Box; none for any other word.
    static std::optional<PrimitiveKind> ParseKind(std::string_view name);
    static const char* KindName(PrimitiveKind kind);  // "Box", "Sphere", ...
};

} // namespace engine
