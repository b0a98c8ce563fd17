#pragma once
// How a surface looks: a shader, a colour and an optional texture (multiplied
// into the colour; each face of a shape shows the whole picture). Materials are
// shared: every renderer holding the same pointer changes with it, so code that
// restyles one object gives that object materials of its own (Clone).
#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Material", ShaderPtr shader = nullptr, Vec4 color = {1, 1, 1, 1})
        : name(std::move(name)), shader(std::move(shader)), color(color) {}

    std::string name;
    ShaderPtr shader;  // null draws with "Standard"
    Vec4 color{1, 1, 1, 1};
    std::string texture;  // a texture registered with Resources by this name; empty for none
    std::shared_ptr<Texture> mainTexture;  // given directly, it wins over the name

    // A separate material with the same settings.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
