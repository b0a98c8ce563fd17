#pragma once
// What the carousel and the draw pages ask of the main menu's page manager.
// The menu scene fills these in; any left empty is skipped, so the pages also
// run on a scene of their own (tests, the character page alone).
#include <functional>

struct CarouselMenuHooks {
    std::function<void()> updateCharacterUI;            // the overlay shows the selected character
    std::function<void()> showCharacterUnlockMenu;      // open the unlock (draw) page
    std::function<void()> showCharacterRevealMenu;      // open the reveal page
    std::function<void()> updateCharacterSelectMenu;    // the owned / total counter
    std::function<void()> markCharacterListForSorting;  // sort again when the character page opens
    std::function<void()> showMainMenu;                 // the back action of a page
};
