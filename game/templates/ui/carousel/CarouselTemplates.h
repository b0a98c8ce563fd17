#pragma once
// The character page and the draw pages in code: the row of stages with its
// camera rig in the world, and their overlays on a canvas. The main menu's page
// manager plugs the pages into its slots and fills the carousel's menu hooks;
// UseStandalonePageFlow switches the pages for a scene that has no manager.
// Call these inside a build scope, after the master controller has woken.
#include "engine/core/Math.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Text;
} // namespace engine
class CarouselArrow;
class CharacterDetailsUI;
class CharacterRevealMenu;
class CharacterSelectionCamera;
class CharacterSelector;
class CharacterUnlockMenu;
class CoinStorm;
class GatchaButton;

namespace CarouselTemplates {

struct CarouselPage {
    CharacterSelector* selector = nullptr;
    CharacterSelectionCamera* cameraRig = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* page = nullptr;       // the overlay: touch area, arrows, name plate
    engine::GameObject* touchArea = nullptr;
    CarouselArrow* leftArrow = nullptr;
    CarouselArrow* rightArrow = nullptr;
    CharacterDetailsUI* detailsUI = nullptr;
    engine::Button* playButton = nullptr;     // wired by the menu: play with the shown character
    engine::Button* backButton = nullptr;     // wired by the menu: back to the main page
};

struct GatchaPages {
    CharacterUnlockMenu* unlockMenu = nullptr;
    CharacterRevealMenu* revealMenu = nullptr;
    GatchaButton* drawWidget = nullptr;
    engine::Button* drawControl = nullptr;    // draws (bound to AttemptCharacterUnlock)
    engine::Button* againControl = nullptr;   // draws again (bound to UnlockAnotherCharacter)
    engine::Button* unlockBack = nullptr;
    engine::Button* revealBack = nullptr;
    engine::Text* coinsToGoText = nullptr;
    CoinStorm* coinStorm = nullptr;
    engine::GameObject* blindBox = nullptr;
};

// The stage row starts at world `origin` and runs toward smaller x.
CarouselPage BuildCarouselPage(engine::GameObject& canvas, engine::Vec3 origin = {0, 0, 0});
// Both pages start hidden.
GatchaPages BuildGatchaPages(engine::GameObject& canvas, const CarouselPage& carousel);
// Fills the carousel's empty menu hooks with page switching of its own: the
// unlock page, the reveal page over the carousel, and back to the carousel.
void UseStandalonePageFlow(const CarouselPage& carousel, const GatchaPages& pages);

} // namespace CarouselTemplates
