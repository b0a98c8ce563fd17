/*
 * Converts primitive kinds to and from their names; parsing compares with KindName's spellings, so
 * the words are written once.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Strings.h"

#include <cctype>

namespace engine {

namespace {
// ParseKind finds only kinds listed here, so a new one needs an entry as well as a case in
// KindName.
constexpr PrimitiveKind kKinds[] = {PrimitiveKind::Box,  PrimitiveKind::Sphere,  PrimitiveKind::Cylinder,
                                    PrimitiveKind::Cone, PrimitiveKind::Capsule, PrimitiveKind::Quad};

} // namespace

std::optional<PrimitiveKind> Mesh::ParseKind(std::string_view name) {
    for (PrimitiveKind kind : kKinds)
        if (EqualsIgnoreCase(name, KindName(kind))) return kind;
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
    // Reached only by a value that is none of the enumerators.
    return "?";
}

} // namespace engine
