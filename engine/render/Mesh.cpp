#include "engine/render/Mesh.h"

#include <cctype>

namespace engine {

namespace {
constexpr PrimitiveKind kKinds[] = {PrimitiveKind::Box,  PrimitiveKind::Sphere,  PrimitiveKind::Cylinder,
                                    PrimitiveKind::Cone, PrimitiveKind::Capsule, PrimitiveKind::Quad};

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

std::optional<PrimitiveKind> Mesh::ParseKind(std::string_view name) {
    for (PrimitiveKind kind : kKinds)
        if (SameWord(name, KindName(kind))) return kind;
    return std::nullopt;
}

const char* Mesh::KindName(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Box: return "Box";
    case PrimitiveKind::Sphere: return "Sphere";
    case PrimitiveKind::Cylinder: return "Cylinder";
    case PrimitiveKind::Cone: return "Cone";
    case PrimitiveKind::Capsule: return "Capsule";
    case PrimitiveKind::Quad: return "Quad";
    }
    return "?";
}

} // namespace engine
