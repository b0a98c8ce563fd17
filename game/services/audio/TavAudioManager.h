#pragma once
// The service library's audio: two music channels switched with a fade, a
// growing pool of sound-effect sources, clips by bank and group name, a guard
// against one clip starting twice in quick succession, pausing and resuming of
// everything (while an advert plays), and two saved switches applied through
// the mixer "Tav_AudioMixer".
//
// The calls are static, as the service is process-wide; its state lives on the
// manager component of the persistent object "TavAudioManager" that Init makes,
// so a new engine starts a new service. Before Init every call does nothing.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/services/audio/TavAudioBank.h"
#include "game/services/audio/TavAudioExtensions.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrin {

class TavAudioManager : public engine::Component {
public:
    static constexpr const char* kLogTag = "TavAudioManager";
    static constexpr float MUTE_VOLUME = -80;
    static constexpr float PLAYING_VOLUME = 0;
    static constexpr const char* MUSIC_SAVE_KEY = "Tav_MusicEnabled";
    static constexpr const char* SOUNDEFFECTS_SAVE_KEY = "Tav_SoundEffectsEnabled";

    enum class FadeTypes : std::int32_t { FadeOutFadeIn = 0, CrossFade = 1 };

    // Once at start-up: the manager object, its mixer and music channels, and
    // the two switches read back from the store. Again later does nothing.
    static void Init();
    // The manager, or null before Init.
    static TavAudioManager* Instance() { return _instance.get(); }

    static bool MusicEnabled();
    static void SetMusicEnabled(bool enabled);
    static bool SoundEffectsEnabled();
    static void SetSoundEffectsEnabled(bool enabled);

    static void PlayMusic(const engine::AudioClipPtr& music, float fadeTime, float volume = 1, bool loop = true,
                          FadeTypes fadeType = FadeTypes::FadeOutFadeIn);
    static void PlayMusic(std::string_view musicName, std::string_view bankName, float fadeTime, float volume = 1,
                          bool loop = true, FadeTypes fadeType = FadeTypes::FadeOutFadeIn);

    // The pooled source that plays, or null when nothing was played.
    static engine::AudioSource* Play(const engine::AudioClipPtr& clip, bool loop = false, float volume = 1,
                                     float minDoubleUpTime = -1, engine::Vec3 position = {});
    static engine::AudioSource* Play(std::string_view clipName, std::string_view bankName, bool loop = false,
                                     float volume = 1, float minDoubleUpTime = -1, engine::Vec3 position = {});
    // "Bank/Group", as a button keeps its sound's name.
    static engine::AudioSource* PlayNamed(std::string_view soundName);
    // After `delay` seconds of game time (standing still while the game is frozen).
    static void PlayDelayed(const engine::AudioClipPtr& clip, float delay, bool loop = false, float volume = 1,
                            float minDoubleUpTime = -1, engine::Vec3 position = {});

    // False for no clip or a clip started less than minOverlapTime real seconds ago.
    static bool CanPlayClip(const engine::AudioClipPtr& clip, float minOverlapTime);

    static void PauseAll(float fadeTime = 0);
    static void ResumeAll(float fadeTime = 0);
    static void StopAll(float fadeTime = 0);
    static void PauseMusic(float fadeTime = 0);
    static void ResumeMusic(float fadeTime = 0);
    static void StopMusic(float fadeTime = 0);
    static void PauseSounds(float fadeTime = 0);
    static void ResumeSounds(float fadeTime = 0);
    static void StopSounds(float fadeTime = 0);

    static void UnloadBank(std::string_view bankName);
    static void UnloadUnusedAudio();

    // ---- the state, for the start-up code and tests to look at ----
    engine::AudioMixerPtr audioMixer;
    engine::Ref<engine::AudioSource> musicChannel1;
    engine::Ref<engine::AudioSource> musicChannel2;
    engine::AudioMixerGroupPtr musicMixerGroup;
    engine::AudioMixerGroupPtr soundEffectsMixerGroup;
    PausedAudio musicPaused1;
    PausedAudio musicPaused2;
    bool musicEnabled = true;
    bool soundEffectsEnabled = true;
    engine::Ref<engine::AudioSource> currentMusicSource;
    engine::Coroutine musicFadeRoutine;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    std::vector<PausedAudio> pausedSources;
    std::map<engine::AudioClipPtr, double> clipLastPlayTimes;
    std::map<std::string, std::shared_ptr<TavAudioBank>, std::less<>> audioBanks;

    void Start() override;

private:
    inline static engine::Ref<TavAudioManager> _instance;

    engine::AudioSource& GetFreeAudioSource();
    bool WillPlayClip(const engine::AudioClipPtr& clip, float minOverlapTime);
    std::shared_ptr<AudioGroupClip> ClipFromBank(std::string_view clipName, std::string_view bankName);
    void ApplyMusicEnabled(bool enabled);
    void ApplySoundEffectsEnabled(bool enabled);
    PausedAudio& PausedFor(const engine::AudioSource& channel);
    static engine::Routine SwitchMusicIE(engine::Ref<engine::AudioSource> previous,
                                         engine::Ref<engine::AudioSource> current, float fadeTime, float targetVolume,
                                         FadeTypes fadeType);
    static engine::Routine PlayDelayedIE(engine::AudioClipPtr clip, float delay, bool loop, float volume,
                                         float minDoubleUpTime, engine::Vec3 position);
};

} // namespace Tavrin
