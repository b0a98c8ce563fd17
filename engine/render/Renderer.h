#pragma once
// Components that draw. Renderer is the base every kind shares: a list of
// shared materials and the enabled flag (a disabled renderer, or one on an
// inactive object, draws nothing). MeshRenderer draws the MeshFilter's mesh on
// the same object with its first material.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <optional>
#include <vector>

namespace engine {

class Renderer : public Component {
public:
    const std::vector<MaterialPtr>& materials() const { return materials_; }
    void SetMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
    // The first material, or null.
    MaterialPtr material() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Replaces the first material (adds it to an empty list).
    void SetMaterial(MaterialPtr material);

    // Only the part between these world x (minimum, maximum) is drawn: a thing
    // passing a window's edge is cut there, as if it came from behind a wall.
    // Everything by default.
    Vec2 drawnX{-1e30f, 1e30f};

protected:
    Renderer() = default;

private:
    std::vector<MaterialPtr> materials_;
};

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(Mesh mesh) : mesh(mesh) {}
    std::optional<Mesh> mesh;  // none: nothing to draw
};

// Kept in the running engine's ComponentSetOf<MeshRenderer> while enabled on
// an active object: those are the ones a frame draws.
class MeshRenderer : public Renderer {
public:
    MeshRenderer();
    explicit MeshRenderer(std::vector<MaterialPtr> materials);
};

} // namespace engine
