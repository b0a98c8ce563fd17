/*
 * Enrols mesh renderers in the running engine's component set and replaces or adds the first
 * material of a renderer's list.
 */
#include "engine/render/Renderer.h"

#include "engine/core/ComponentSet.h"
#include "engine/core/Engine.h"

namespace engine {

MeshRenderer::MeshRenderer() { TrackIn(Engine::Current().Extension<ComponentSetOf<MeshRenderer>>(), true); }

// Delegates to the default constructor so this path is tracked too.
MeshRenderer::MeshRenderer(std::vector<MaterialPtr> materials) : MeshRenderer() { SetMaterials(std::move(materials)); }

void Renderer::SetMaterial(MaterialPtr material) {
    if (materials_.empty()) materials_.push_back(std::move(material));
    else materials_.front() = std::move(material);
}

} // namespace engine
