#include "engine/render/Renderer.h"

namespace engine {

void Renderer::SetMaterial(MaterialPtr material) {
    if (materials_.empty()) materials_.push_back(std::move(material));
    else materials_.front() = std::move(material);
}

} // namespace engine
