/*
 * Sets up the lane behind the last level line. Start passes the popup to the scene's play state,
 * LoadCharacter puts the waiting character in place, and PrepareSegment changes the near edge to
 * suit the lane before it.
 */
#include "game/lanes/end/EndGameSegment.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/lanes/end/FinishCharacter.h"
#include "game/lanes/PlayState.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/roster/CharacterModelLoader.h"

void EndGameSegment::Start() {
    if (PlayState* manager = PlayState::Instance()) manager->alertPopup = alertPopup;
}

void EndGameSegment::LoadCharacter(const std::string& characterName) {
    const std::string folder = CharacterModelLoader::EndGameFolder;
    engine::TemplatePtr model = engine::Resources::FindTemplate(folder + characterName);
    if (!model) {
        const std::string fallback = FallbackCharacter;
        // When the fallback itself was asked for, a second lookup would repeat the first, so it
        // goes straight to the error.
        if (characterName != fallback) {
            engine::Log::Warning("End lane: no model \"" + folder + characterName + "\" for the waiting character; " +
                                 "showing " + fallback + " instead");
            model = engine::Resources::FindTemplate(folder + fallback);
        }
        if (!model) {
            engine::Log::Error("End lane: no model \"" + folder + fallback + "\" either; no character waits at the gate");
            return;
        }
    }

    // The earlier character is removed only once a model has been found, so a failed load leaves
    // it standing.
    if (endGameCharacter) engine::Destroy(endGameCharacter.get());
    // Without a spawn point the character stands at the lane's own position and rotation.
    const engine::Transform& spot = characterSpawnPoint ? *characterSpawnPoint : transform();
    engine::GameObject& character = engine::Instantiate(*model, spot.position(), spot.rotation(), &transform());
    // The prize waits in full colour, whether or not the player owns it yet.
    if (auto* details = character.GetComponent<CharacterDetails>()) details->MarkAsAvailable();
    // Added only when the model does not bring its own, since two would each run a timer and
    // trigger waves separately.
    if (!character.GetComponent<FinishCharacter>()) character.AddComponent<FinishCharacter>();
    endGameCharacter = &character;
}

void EndGameSegment::PrepareSegment(SegmentType previousSegment) {
    // After pavement, or with no material set, the tiles keep the look they already have.
    if (previousSegment == SegmentType::Pavement || !bottomMaterial) return;
    for (const engine::Ref<engine::Renderer>& tile : bottomTiles)
        if (tile) tile->SetMaterial(bottomMaterial);
}
