#pragma once
// A shader known by name. Materials point at one; the GL renderer looks up the
// program it compiled for that name. Shaders are never destroyed, so the same
// name always gives the same object and pointer comparison is enough.
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the renderer needs to know to draw a material that uses a shader.
struct ShaderTraits {
    bool greyscale = false;    // colours are drawn as their luminance
    bool transparent = false;  // alpha-blended, drawn after the opaque pass
    bool lit = true;           // false: the colour is drawn as is
    // Light on the edges the viewer sees side-on, so a shape reads against
    // whatever lies behind it: `rim` brightens a band inside the silhouette
    // toward its colour, `outline` tints the outermost edge (an ink line when
    // dark). The fourth component is the strength, 0 (none) to 1.
    Vec4 rim{1, 1, 1, 0};
    Vec4 outline{0, 0, 0, 0};
};

class Shader {
public:
    using Traits = ShaderTraits;

    // The shader of that name, or null when nothing registered it. Quiet: callers
    // that need the shader say so in their own words.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // The shader of that name, made with these traits when it is new (an existing
    // shader keeps the traits it has).
    static std::shared_ptr<Shader> Register(std::string_view name, Traits traits = {});
    // Every known name, in registration order (the built-in ones first).
    static std::vector<std::string> Names();

    const std::string& name() const { return name_; }
    const Traits& traits() const { return traits_; }

    Shader(std::string name, Traits traits) : name_(std::move(name)), traits_(traits) {}
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    std::string name_;
    Traits traits_;
};

using ShaderPtr = std::shared_ptr<Shader>;

} // namespace engine
