#pragma once
// The ear of the scene. Its volume scales everything heard and its pause holds
// every source (except those that ignore it); both are process-wide, as there
// is one listener at a time.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);  // clamped to [0, 1]
    static bool pause();
    static void SetPause(bool paused);
};

} // namespace engine
