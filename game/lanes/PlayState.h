#pragma once
// What lanes and their movers read of the scene's play: whether it runs or is
// paused, whether the logs are stopping, where the player is, and the slot the
// end lane fills with its present reminder. The scene's GameManager owns it
// (it is one); lanes never need to know the manager.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PlayState : public engine::Component {
public:
    // The scene's play state: the first one found in the scene, cached.
    static PlayState* Instance();

    bool gameRunning = false;
    bool gamePaused = false;
    bool haveLost = false;
    bool stopLogs = false;
    engine::Ref<engine::GameObject> alertPopup;  // handed over by the end lane

    // Play runs, is not paused, is not lost and time is not frozen.
    bool GameRunning() const;
    // Where the player stands (the origin without one).
    virtual engine::Vec3 GetCharacterPosition() const { return engine::Vec3(0); }
};

// Whether the scene's play is running: what spawners check before they act.
bool LevelRunning();
// Whether the scene's play is paused: movers stand still.
bool LevelPaused();
