#pragma once
// The triangles of the primitive shapes, made once per shape and shared by every
// renderer that draws it. A shape's geometry is unit-sized (it fills the box from
// -0.5 to 0.5 on each axis); a Mesh's size and centre become a placement matrix
// applied per instance. Capsules are the exception: their round ends must stay
// round, so each height-to-width ratio (in steps of 1/8) has geometry of its own.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit length, pointing out of the shape
};

// Which geometry a mesh needs: its kind and, for capsules, the ratio of height
// to width in eighths (8 = a sphere, 16 = twice as tall as wide); 0 otherwise.
struct GeometryKey {
    PrimitiveKind kind = PrimitiveKind::Box;
    int capsuleEighths = 0;

    friend bool operator==(const GeometryKey& a, const GeometryKey& b) {
        return a.kind == b.kind && a.capsuleEighths == b.capsuleEighths;
    }
    friend bool operator<(const GeometryKey& a, const GeometryKey& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.capsuleEighths < b.capsuleEighths;
    }
};

// Triangles wind so that cross(b - a, c - a) points along the outward normal.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three per triangle
    float boundingRadius = 0;            // of a sphere about the origin holding every vertex

    // The geometry and placement for a mesh: drawing the geometry through
    // Placement(mesh) fills the mesh's box of extents `size` about `center`.
    static GeometryKey KeyFor(const Mesh& mesh);
    static Mat4 Placement(const Mesh& mesh);
    static MeshGeometry Build(GeometryKey key);
    // At least the boundingRadius of Build(key), without building it.
    static float BoundingRadius(GeometryKey key);

    // Segments around the round shapes and rings from pole to pole.
    static constexpr int kSegments = 24;
    static constexpr int kRings = 12;
    static constexpr int kMaxCapsuleEighths = 8 * 32;
};

} // namespace engine
