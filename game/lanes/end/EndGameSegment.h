#pragma once
// The lane after a level's last line: the finish gate, the level's collectible
// character waiting behind it, and the popup saying presents are still missing.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/state/levels/SegmentType.h"
#include "game/state/master/MasterController.h"

#include <string>
#include <vector>

class EndGameSegment : public engine::Component {
public:
    // Where the waiting character stands and which way it faces.
    engine::Ref<engine::Transform> characterSpawnPoint;
    // Shown and hidden by the level manager, which receives it when the lane starts.
    engine::Ref<engine::GameObject> alertPopup;
    // The renderers of the lane's near edge, and their look when the lane before is not pavement.
    std::vector<engine::Ref<engine::Renderer>> bottomTiles;
    engine::MaterialPtr bottomMaterial;

    engine::Ref<engine::GameObject> endGameCharacter;

    // Shown when the level names a character without a model: the one every player owns.
    static constexpr const char* FallbackCharacter = MasterController::DefaultCharacter;

    // Loads "EndGameTrinkletPrefabs/<characterName>" at the spawn point as a
    // child of the lane; a name without a model shows FallbackCharacter.
    void LoadCharacter(const std::string& characterName);
    engine::GameObject* GetEndGameCharacter() const { return endGameCharacter.get(); }
    void PrepareSegment(SegmentType previousSegment);

    void Start() override;
};
