#pragma once
// The record on every character model: which character it is, what the player
// holds of it, and the greyscale look of a locked character. The materials are
// sorted by their normal shader when the model wakes, so switching the look is
// a swap of shaders on this model's own materials.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/state/roster/CharacterStatus.h"

#include <functional>
#include <string>
#include <vector>

class CharacterDetails : public engine::Component {
public:
    using Status = ::Status;

    // Names of the shader pairs (normal → greyscale).
    static constexpr const char* BasicShaderName = "Trinklets/Trinklet Basic";
    static constexpr const char* BasicInteriorShaderName = "Trinklets/Trinklet Basic Interior";
    static constexpr const char* AlphaShaderName = "Trinklets/Trinklet Alpha";
    static constexpr const char* GreyscaleBasicShaderName = "Trinklets/Trinklet Greyscale Basic";
    static constexpr const char* GreyscaleBasicInteriorShaderName = "Trinklets/Trinklet Greyscale Basic Interior";
    static constexpr const char* GreyscaleAlphaShaderName = "Trinklets/Trinklet Greyscale Alpha";
    // Registers the six character shaders with the engine (again is harmless);
    // FindShader does it before it looks one up.
    static void RegisterShaders();
    static engine::ShaderPtr FindShader(std::string_view name);

    // Called by MarkAsUnlock with the model name (no "(Clone)") so the roster can
    // save it; the master controller sets it. Empty by default.
    static std::function<void(const std::string& modelName, Status status)> onStatusSaved;

    // Set in the model.
    std::string identifier;
    bool idle = false;

    Status status = Status::Locked;

    std::vector<engine::MaterialPtr> trinkletsBasicMaterials;
    std::vector<engine::MaterialPtr> trinkletsBasicInteriorMaterials;
    std::vector<engine::MaterialPtr> trinkletsAlphaMaterials;

    engine::ShaderPtr trinkletBasicShader;
    engine::ShaderPtr trinkletBasicInteriorShader;
    engine::ShaderPtr trinkletAlphaShader;
    engine::ShaderPtr trinkletGreyscaleBasicShader;
    engine::ShaderPtr trinkletGreyscaleBasicInteriorShader;
    engine::ShaderPtr trinkletGreyscaleAlphaShader;

    bool Unlockable() const { return IsUnlockable(status); }
    bool Selectable() const { return IsSelectable(status); }

    void MarkAsUnlock();
    void MarkAsAvailable();
    virtual void UpdateStatus();
    void SetShaders(bool locked);
    // Finds the six shaders and sorts the materials of every renderer below the
    // model (inactive ones too) into the three lists.
    void GetShaders();

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // The model's name as the roster knows it: the object name without "(Clone)".
    std::string ModelName() const;

private:
    void RefreshLook();
};
