// The primitive shapes' triangles: closed, wound outward, filling the mesh's box.
#include "engine/render/MeshGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

using namespace engine;

namespace {

// Checks the built-in shapes by arithmetic on their vertex and index lists, with nothing drawn. A
// Mesh is reduced to a GeometryKey by KeyFor, Build turns the key into triangles, and Placement
// gives the matrix that fits them to the mesh's size and centre. Closed shapes are judged by
// SignedVolume. The quad encloses nothing, so its winding is checked against its normals and its
// area instead.
constexpr float kPi = 3.14159265f;

// Signed volume by the divergence theorem: positive and equal to the shape's
// volume only if the surface is closed and every triangle faces outward.
float SignedVolume(const MeshGeometry& g, const Mat4& placement = Mat4(1.0f)) {
    // Thousands of small terms of both signs may be added, so the sum is kept in double and
    // narrowed only at the end.
    double volume = 0;
    // Writing the bound as i + 2 < size keeps an empty list from wrapping the unsigned size below
    // zero, and skips an incomplete last triangle.
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const Vec3 a(placement * Vec4(g.vertices[g.indices[i]].position, 1));
        const Vec3 b(placement * Vec4(g.vertices[g.indices[i + 1]].position, 1));
        const Vec3 c(placement * Vec4(g.vertices[g.indices[i + 2]].position, 1));
        // This is the signed volume of the tetrahedron from the origin to the triangle. For the
        // unit box each triangle has area 0.5 at distance 0.5, giving 0.5 * 0.5 / 3 = 1/12, and
        // twelve of them make 1.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(volume);
}

TEST(MeshGeometryTest, ClosedShapesAreWoundOutwardAndHaveTheirVolume) {
    // Unit shapes: a box, a sphere of diameter 1, and cylinder, cone of height 1
    // and diameter 1. Round shapes are polygons, so they come out a little small.
    struct Case {
        PrimitiveKind kind;
        float volume;
        // A fraction of the volume, not an absolute error: the sphere's 0.03 allows about 0.016
        // around 0.524.
        float tolerance;
    };
    const Case cases[] = {
        {PrimitiveKind::Box, 1.0f, 1e-5f},
        {PrimitiveKind::Sphere, kPi / 6, 0.03f},
        {PrimitiveKind::Cylinder, kPi / 4, 0.02f},
        {PrimitiveKind::Cone, kPi / 12, 0.02f},
        {PrimitiveKind::Capsule, kPi / 6, 0.03f},  // a capsule no taller than wide is a sphere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Mesh::KindName(c.kind));
        const MeshGeometry g = MeshGeometry::Build(MeshGeometry::KeyFor(Mesh{c.kind}));
        ASSERT_FALSE(g.indices.empty());
        ASSERT_EQ(g.indices.size() % 3, 0u);
        EXPECT_NEAR(SignedVolume(g), c.volume, c.volume * c.tolerance);
    }
}

TEST(MeshGeometryTest, EveryTriangleFacesAlongItsVertexNormals) {
    for (PrimitiveKind kind : {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Cylinder,
                               PrimitiveKind::Cone, PrimitiveKind::Capsule, PrimitiveKind::Quad}) {
        SCOPED_TRACE(Mesh::KindName(kind));
        // The second part of the key is the capsule's height over its width in eighths, so 20 is a
        // capsule 2.5 times as tall as wide. The other shapes use 0.
        const MeshGeometry g = MeshGeometry::Build({kind, kind == PrimitiveKind::Capsule ? 20 : 0});
        int wrong = 0;
        for (std::size_t i = 0; i < g.indices.size(); i += 3) {
            const MeshVertex& a = g.vertices[g.indices[i]];
            const MeshVertex& b = g.vertices[g.indices[i + 1]];
            const MeshVertex& c = g.vertices[g.indices[i + 2]];
            const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle with no area has a zero cross product and counts as wrong too, so
            // collapsed triangles at a pole or tip fail here.
            if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        for (const MeshVertex& v : g.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_LE(glm::length(v.position), g.boundingRadius + 1e-6f);
        }
        // The radius worked out from the key alone may be generous but must not be smaller than
        // that of the built vertices.
        EXPECT_LE(g.boundingRadius, MeshGeometry::BoundingRadius({kind, kind == PrimitiveKind::Capsule ? 20 : 0}));
    }
}

TEST(MeshGeometryTest, BoxFacesAreFlatSoBlocksShowTheirEdges) {
    const MeshGeometry box = MeshGeometry::Build({PrimitiveKind::Box});
    EXPECT_EQ(box.vertices.size(), 24u);  // four corners per face, none shared
    EXPECT_EQ(box.indices.size(), 36u);
    std::set<std::tuple<float, float, float>> normals;
    for (const MeshVertex& v : box.vertices) {
        normals.insert({v.normal.x, v.normal.y, v.normal.z});
        // Each corner's normal is the axis along which it lies farthest out.
        EXPECT_FLOAT_EQ(glm::dot(v.position, v.normal), 0.5f);
    }
    // The set compares exact floats, so normals that differ by rounding within one face would
    // raise the count above six. Zero and minus zero compare equal and do no harm.
    EXPECT_EQ(normals.size(), 6u);
}

TEST(MeshGeometryTest, QuadLiesInTheXyPlaneFacingBack) {
    const MeshGeometry quad = MeshGeometry::Build({PrimitiveKind::Quad});
    // The loop below runs to a fixed 6, so a shorter list has to stop the test here.
    ASSERT_EQ(quad.indices.size(), 6u);
    float area = 0;
    for (std::size_t i = 0; i < 6; i += 3) {
        const Vec3 a = quad.vertices[quad.indices[i]].position, b = quad.vertices[quad.indices[i + 1]].position,
                   c = quad.vertices[quad.indices[i + 2]].position;
        const Vec3 face = glm::cross(b - a, c - a);
        EXPECT_LT(face.z, 0) << "faces -z";
        area += glm::length(face) / 2;
    }
    EXPECT_FLOAT_EQ(area, 1.0f);
    for (const MeshVertex& v : quad.vertices) EXPECT_EQ(v.position.z, 0.0f);
}

TEST(MeshGeometryTest, PlacementFillsTheMeshBoxWhateverTheShape) {
    struct Case {
        PrimitiveKind kind;
        Vec3 size, center;
    };
    const Case cases[] = {
        {PrimitiveKind::Box, {2, 0.5f, 3}, {1, 2, 3}},
        {PrimitiveKind::Sphere, {0.4f, 0.4f, 0.4f}, {0, 0.2f, 0}},
        {PrimitiveKind::Cylinder, {1, 3, 1}, {0, -1, 0}},
        {PrimitiveKind::Cone, {0.5f, 1, 0.5f}, {0, 0, 0}},
        {PrimitiveKind::Capsule, {0.5f, 2, 0.5f}, {0, 1, 0}},
        {PrimitiveKind::Capsule, {1, 0.6f, 1}, {0, 0, 0}},
        {PrimitiveKind::Quad, {4, 2, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Mesh::KindName(c.kind));
        const Mesh mesh{c.kind, c.size, c.center};
        const MeshGeometry g = MeshGeometry::Build(MeshGeometry::KeyFor(mesh));
        const Mat4 placement = MeshGeometry::Placement(mesh);
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : g.vertices) {
            const Vec3 p(placement * Vec4(v.position, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // A quad has no depth, so its extent along z must be 0 whatever size.z says. Its centre
        // along z is still checked.
        const Vec3 flat = c.kind == PrimitiveKind::Quad ? Vec3(1, 1, 0) : Vec3(1);
        for (int axis = 0; axis < 3; ++axis) {
            // Polygons may fall a little short of the round outline, so the extent gets 2% of the
            // size: 0.06 for the cylinder 3 tall. The centre gets no such room, since the
            // shortfall has to be equal on both sides.
            EXPECT_NEAR(hi[axis] - lo[axis], c.size[axis] * flat[axis], 0.02f * c.size[axis]) << "axis " << axis;
            EXPECT_NEAR((hi[axis] + lo[axis]) / 2, c.center[axis], 1e-4f) << "axis " << axis;
        }
    }
}

TEST(MeshGeometryTest, TallCapsulesKeepRoundEnds) {
    // Half a unit wide, two tall: two half-spheres of radius 0.25 on a 1.5 tube.
    const Mesh mesh{PrimitiveKind::Capsule, {0.5f, 2, 0.5f}, {0, 0, 0}};
    const GeometryKey key = MeshGeometry::KeyFor(mesh);
    // 2 / 0.5 is a ratio of 4, which is 32 eighths.
    EXPECT_EQ(key.capsuleEighths, 32);
    const float r = 0.25f, tube = 1.5f;
    // The tube gives about 0.295 and the two half-spheres 0.065, together 0.36. Stretching a
    // sphere to this box would give only about 0.26, well outside the 3%.
    const float expected = kPi * r * r * tube + 4.0f / 3.0f * kPi * r * r * r;
    EXPECT_NEAR(SignedVolume(MeshGeometry::Build(key), MeshGeometry::Placement(mesh)), expected, expected * 0.03f);
    // A different ratio is different geometry; the same ratio at another size is not.
    EXPECT_FALSE(key == MeshGeometry::KeyFor(Mesh{PrimitiveKind::Capsule, {1, 1, 1}, {0, 0, 0}}));
    // 8 / 2 is again 4, and the centre plays no part in the key.
    EXPECT_TRUE(key == MeshGeometry::KeyFor(Mesh{PrimitiveKind::Capsule, {2, 8, 2}, {5, 0, 0}}));
    // Proportions are left out of the key for a box, so one geometry serves boxes of every size
    // and Placement does the stretching.
    EXPECT_EQ(MeshGeometry::KeyFor(Mesh{PrimitiveKind::Box, {1, 9, 1}, {0, 0, 0}}).capsuleEighths, 0);
}

} // namespace
