#include "engine/render/MeshGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

class Builder {
public:
    explicit Builder(MeshGeometry& out) : out_(out) {}

    std::uint16_t Vertex(const Vec3& position, const Vec3& normal) {
        out_.vertices.push_back({position, glm::normalize(normal)});
        return static_cast<std::uint16_t>(out_.vertices.size() - 1);
    }

    // Winds the triangle to face along its vertices' normals, so no shape has to
    // get its order right by hand; triangles without area are left out.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto& v = out_.vertices;
        const Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(face, face) < 1e-14f) return;
        const Vec3 outward = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, outward) < 0) std::swap(b, c);
        out_.indices.insert(out_.indices.end(), {a, b, c});
    }

    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat rectangle: centre, half extents along u and v, facing n.
    void Face(const Vec3& centre, const Vec3& u, const Vec3& v, const Vec3& n) {
        const std::uint16_t a = Vertex(centre - u - v, n), b = Vertex(centre + u - v, n);
        const std::uint16_t c = Vertex(centre + u + v, n), d = Vertex(centre - u + v, n);
        Quad(a, b, c, d);
    }

    // One point of a shape turned about the y axis: its distance from the axis,
    // its height and the normal's outward and upward parts.
    struct ProfilePoint {
        float radius, y, normalOut, normalUp;
    };

    // The surface swept by turning the profile (listed bottom to top) about y;
    // the seam repeats its first column so that normals stay smooth across it.
    void Revolve(const std::vector<ProfilePoint>& profile) {
        const int columns = MeshGeometry::kSegments + 1;
        const auto first = static_cast<std::uint16_t>(out_.vertices.size());
        for (const ProfilePoint& p : profile)
            for (int j = 0; j < columns; ++j) {
                const float theta = 2 * kPi * static_cast<float>(j) / MeshGeometry::kSegments;
                const float cs = std::cos(theta), sn = std::sin(theta);
                Vertex({p.radius * cs, p.y, p.radius * sn}, {p.normalOut * cs, p.normalUp, p.normalOut * sn});
            }
        for (std::size_t i = 0; i + 1 < profile.size(); ++i)
            for (int j = 0; j < MeshGeometry::kSegments; ++j) {
                const auto at = [&](std::size_t row, int col) {
                    return static_cast<std::uint16_t>(first + row * columns + static_cast<std::size_t>(col));
                };
                Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
            }
    }

    // A flat disc of radius 0.5 at height y, facing up or down.
    void Disc(float y, bool up) {
        const Vec3 n{0, up ? 1.0f : -1.0f, 0};
        const std::uint16_t centre = Vertex({0, y, 0}, n);
        const auto first = static_cast<std::uint16_t>(out_.vertices.size());
        for (int j = 0; j < MeshGeometry::kSegments; ++j) {
            const float theta = 2 * kPi * static_cast<float>(j) / MeshGeometry::kSegments;
            Vertex({0.5f * std::cos(theta), y, 0.5f * std::sin(theta)}, n);
        }
        for (int j = 0; j < MeshGeometry::kSegments; ++j)
            Triangle(centre, static_cast<std::uint16_t>(first + j),
                     static_cast<std::uint16_t>(first + (j + 1) % MeshGeometry::kSegments));
    }

private:
    MeshGeometry& out_;
};

// A half sphere of radius 0.5 centred at height `centreY`, from its rim to its pole.
void AddHemisphereProfile(std::vector<Builder::ProfilePoint>& profile, float centreY, bool top) {
    const int steps = MeshGeometry::kRings / 2;
    for (int i = 0; i <= steps; ++i) {
        // Angle from the equator: 0 at the rim, 90 degrees at the pole.
        const float t = top ? static_cast<float>(i) / steps : static_cast<float>(steps - i) / steps;
        const float angle = t * kPi / 2;
        const float up = top ? std::sin(angle) : -std::sin(angle);
        profile.push_back({0.5f * std::cos(angle), centreY + 0.5f * up, std::cos(angle), up});
    }
}

} // namespace

GeometryKey MeshGeometry::KeyFor(const Mesh& mesh) {
    GeometryKey key{mesh.kind, 0};
    if (mesh.kind == PrimitiveKind::Capsule) {
        const float width = std::max(mesh.size.x, mesh.size.z);
        const float ratio = width > 0 ? mesh.size.y / width : 1.0f;
        const float eighths = std::isfinite(ratio) ? std::round(ratio * 8) : 8.0f;
        key.capsuleEighths = static_cast<int>(std::clamp(eighths, 8.0f, static_cast<float>(kMaxCapsuleEighths)));
    }
    return key;
}

Mat4 MeshGeometry::Placement(const Mesh& mesh) {
    Vec3 scale = mesh.size;
    if (mesh.kind == PrimitiveKind::Capsule) {
        const float height = static_cast<float>(KeyFor(mesh).capsuleEighths) / 8.0f;
        scale.y = mesh.size.y / height;
    }
    return glm::scale(glm::translate(Mat4(1.0f), mesh.center), scale);
}

float MeshGeometry::BoundingRadius(GeometryKey key) {
    switch (key.kind) {
    case PrimitiveKind::Box: return 0.8661f;
    case PrimitiveKind::Sphere: return 0.5001f;
    case PrimitiveKind::Capsule: return static_cast<float>(std::max(key.capsuleEighths, 8)) / 16.0f + 1e-4f;
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Cone:
    case PrimitiveKind::Quad: return 0.7072f;
    }
    return 1;
}

MeshGeometry MeshGeometry::Build(GeometryKey key) {
    MeshGeometry out;
    Builder b(out);
    switch (key.kind) {
    case PrimitiveKind::Box: {
        const float h = 0.5f;
        const Vec3 x{h, 0, 0}, y{0, h, 0}, z{0, 0, h};
        b.Face(x, y, z, Math::Right);
        b.Face(-x, y, z, Math::Left);
        b.Face(y, x, z, Math::Up);
        b.Face(-y, x, z, Math::Down);
        b.Face(z, x, y, Math::Forward);
        b.Face(-z, x, y, Math::Back);
        break;
    }
    case PrimitiveKind::Sphere: {
        std::vector<Builder::ProfilePoint> profile;
        AddHemisphereProfile(profile, 0, false);
        profile.pop_back();  // the equator is the first point of the top half
        AddHemisphereProfile(profile, 0, true);
        b.Revolve(profile);
        break;
    }
    case PrimitiveKind::Cylinder:
        b.Revolve({{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
        b.Disc(0.5f, true);
        b.Disc(-0.5f, false);
        break;
    case PrimitiveKind::Cone: {
        // Side normals lean up by the slope: radius 0.5 over height 1.
        const float out = 1 / std::sqrt(1.25f), up = 0.5f / std::sqrt(1.25f);
        b.Revolve({{0.5f, -0.5f, out, up}, {0, 0.5f, out, up}});
        b.Disc(-0.5f, false);
        break;
    }
    case PrimitiveKind::Capsule: {
        const float height = static_cast<float>(std::max(key.capsuleEighths, 8)) / 8.0f;
        const float centre = height / 2 - 0.5f;
        std::vector<Builder::ProfilePoint> profile;
        AddHemisphereProfile(profile, -centre, false);
        if (centre <= 0) profile.pop_back();
        AddHemisphereProfile(profile, centre, true);
        b.Revolve(profile);
        break;
    }
    case PrimitiveKind::Quad:
        b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, Math::Back);
        break;
    }
    for (const MeshVertex& v : out.vertices) out.boundingRadius = std::max(out.boundingRadius, glm::length(v.position));
    return out;
}

} // namespace engine
