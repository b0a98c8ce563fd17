#pragma once
// The level's result panel, shown by the level manager on a win. For now it
// only offers the next level (the manager decides which); the titles, star and
// all-levels messages come with the result panels.
#include "engine/core/Component.h"

class WinPanel : public engine::Component {
public:
    // The play control: the next level, loaded through the loading screen.
    void NextLevel();
};
