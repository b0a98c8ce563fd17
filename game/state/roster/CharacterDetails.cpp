/*
 * Switches a character model between its normal and greyscale looks by changing the shader on its
 * materials. Awake has to run first, while the materials still carry their normal shaders, because
 * GetShaders sorts them by that. Later changes go through the virtual UpdateStatus, so a derived
 * record can add to them; writing status directly shows nothing until it runs.
 */
#include "game/state/roster/CharacterDetails.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

std::function<void(const std::string&, Status)> CharacterDetails::onStatusSaved;

namespace {

// Changes the material objects themselves, so whatever else holds one changes too. Build in
// CharacterModelLoader.cpp gives each model its own materials for this reason.
void SwapShader(const std::vector<engine::MaterialPtr>& materials, const engine::ShaderPtr& shader) {
    for (const engine::MaterialPtr& material : materials)
        if (material) material->shader = shader;
}

} // namespace

void CharacterDetails::RegisterShaders() {
    if (engine::Shader::Find(GreyscaleAlphaShaderName)) return;  // registered already (the last of the six)
    using Traits = engine::ShaderTraits;
    // Characters carry a pale rim inside a dark ink line, so each one reads
    // against every lane, the pale road as well as the dark one, from any side.
    const auto edged = [](bool greyscale, bool transparent) {
        Traits traits{greyscale, transparent, true};
        traits.rim = {1.0f, 0.98f, 0.88f, 0.6f};
        traits.outline = {0.07f, 0.05f, 0.16f, 0.9f};
        return traits;
    };
    // Each normal look has a greyscale twin for locked characters.
    engine::Shader::Register(BasicShaderName, edged(false, false));
    // Same traits as the basic shader; the separate name gives interiors their own list and
    // greyscale twin.
    engine::Shader::Register(BasicInteriorShaderName, edged(false, false));
    engine::Shader::Register(AlphaShaderName, edged(false, true));
    engine::Shader::Register(GreyscaleBasicShaderName, edged(true, false));
    engine::Shader::Register(GreyscaleBasicInteriorShaderName, edged(true, false));
    // Has to stay last: the early return above takes this name as proof that the other five are
    // registered.
    engine::Shader::Register(GreyscaleAlphaShaderName, edged(true, true));
}

engine::ShaderPtr CharacterDetails::FindShader(std::string_view name) {
    RegisterShaders();
    return engine::Shader::Find(name);
}

void CharacterDetails::Awake() { GetShaders(); }

void CharacterDetails::Start() { RefreshLook(); }

// Re-enabling puts the animator's parameters back at their defaults, so "Idle" has to be set
// again.
void CharacterDetails::OnEnable() { RefreshLook(); }

void CharacterDetails::RefreshLook() {
    UpdateStatus();
    if (!idle) return;
    // The animator may sit on a part of the model rather than on its root.
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true)) animator->SetBool("Idle", true);
}

// The shaders come first because sorting compares pointers with them. Materials with another
// shader join no list and keep their look when locked. A second call would append to the lists
// again, and would miss materials that are grey at the time.
void CharacterDetails::GetShaders() {
    trinkletBasicShader = FindShader(BasicShaderName);
    trinkletBasicInteriorShader = FindShader(BasicInteriorShaderName);
    trinkletAlphaShader = FindShader(AlphaShaderName);
    trinkletGreyscaleBasicShader = FindShader(GreyscaleBasicShaderName);
    trinkletGreyscaleBasicInteriorShader = FindShader(GreyscaleBasicInteriorShaderName);
    trinkletGreyscaleAlphaShader = FindShader(GreyscaleAlphaShaderName);

    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        for (const engine::MaterialPtr& material : renderer->materials()) {
            if (!material || !material->shader) continue;
            if (material->shader == trinkletBasicShader) trinkletsBasicMaterials.push_back(material);
            else if (material->shader == trinkletBasicInteriorShader) trinkletsBasicInteriorMaterials.push_back(material);
            else if (material->shader == trinkletAlphaShader) trinkletsAlphaMaterials.push_back(material);
        }
    }
}

// The lists keep the sorting by normal shader, so unlocking needs no record of the old one: an
// alpha material goes to greyscale alpha and back to alpha.
void CharacterDetails::SetShaders(bool locked) {
    SwapShader(trinkletsBasicMaterials, locked ? trinkletGreyscaleBasicShader : trinkletBasicShader);
    SwapShader(trinkletsBasicInteriorMaterials,
               locked ? trinkletGreyscaleBasicInteriorShader : trinkletBasicInteriorShader);
    SwapShader(trinkletsAlphaMaterials, locked ? trinkletGreyscaleAlphaShader : trinkletAlphaShader);
}

void CharacterDetails::UpdateStatus() { SetShaders(status == Status::Locked); }

// Removes each "(Clone)", so a copy of a copy, "Fox(Clone)(Clone)", still gives "Fox".
std::string CharacterDetails::ModelName() const {
    static const std::string clone = "(Clone)";
    std::string name = gameObject().name();
    for (std::size_t at; (at = name.find(clone)) != std::string::npos;) name.erase(at, clone.size());
    return name;
}

void CharacterDetails::MarkAsUnlock() {
    status = Status::Unlocked;
    // Calling an empty std::function throws, hence the test. The handler runs with status already
    // set but before the look changes.
    if (onStatusSaved) onStatusSaved(ModelName(), Status::Unlocked);
    UpdateStatus();
}

void CharacterDetails::MarkAsAvailable() {
    status = Status::Available;
    UpdateStatus();
}
