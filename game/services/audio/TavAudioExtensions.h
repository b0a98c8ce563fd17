#pragma once
// Volume fades on audio sources, one per source at a time, run on the
// persistent routine host in unscaled time (so they go on while the game is frozen).
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace Tavrin {

enum class AfterFadeAction : std::int32_t { Stop = 0, Pause = 1, Nothing = 2 };

// A source and the volume it goes back to when resumed.
struct PausedAudio {
    engine::Ref<engine::AudioSource> audioSource;
    float startVolume = 0;
};

class TavAudioExtensions {
public:
    // Fades from the source's volume now to targetVolume over `time` seconds,
    // then applies the action. A fade already running on the source is stopped
    // first. With time <= 0 the volume and the action apply before this returns.
    static void FadeTo(engine::AudioSource& audioSource, float targetVolume, float time,
                       AfterFadeAction action = AfterFadeAction::Nothing);
    // A fade is running on the source.
    static bool IsFading(const engine::AudioSource& audioSource);
};

} // namespace Tavrin
