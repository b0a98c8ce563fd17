/*
 * Keeps one process-wide list of named shaders, which Find searches in order and Register extends
 * when a name is new. The list fills itself with the built-in shaders on first use, so whichever
 * call comes first already sees them.
 */
#include "engine/render/Shader.h"

namespace engine {

namespace {

std::vector<ShaderPtr>& Registry() {
    static std::vector<ShaderPtr> shaders = [] {
        using Traits = Shader::Traits;
        // The braces give greyscale, transparent and lit, in that order; rim and outline keep
        // their defaults.
        const Traits basic{};
        const Traits grey{true, false, true};
        const Traits alpha{false, true, true};
        const Traits greyAlpha{true, true, true};
        std::vector<ShaderPtr> out;
        auto add = [&](const char* name, Traits traits) { out.push_back(std::make_shared<Shader>(name, traits)); };
        add("Standard", basic);
        add("Unlit", Traits{false, false, false});
        add("Unlit/Transparent", Traits{false, true, false});
        add("Transparent", alpha);
        // Colours drawn as their luminance; games register their own names on these traits.
        add("Greyscale", grey);
        add("Greyscale/Transparent", greyAlpha);
        return out;
    }();
    return shaders;
}

} // namespace

ShaderPtr Shader::Find(std::string_view name) {
    for (const ShaderPtr& shader : Registry())
        if (shader->name() == name) return shader;
    return nullptr;
}

ShaderPtr Shader::Register(std::string_view name, Traits traits) {
    // Looking first keeps names unique; for a known name the traits passed in are ignored.
    if (ShaderPtr existing = Find(name)) return existing;
    Registry().push_back(std::make_shared<Shader>(std::string(name), traits));
    return Registry().back();
}

std::vector<std::string> Shader::Names() {
    std::vector<std::string> out;
    for (const ShaderPtr& shader : Registry()) out.push_back(shader->name());
    return out;
}

} // namespace engine
