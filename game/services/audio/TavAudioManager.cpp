/*
 * Runs music and sound effects from one manager component, which the static calls reach through
 * _instance. An effect asked for by name is looked up in its bank, passes the repeat guard in
 * WillPlayClip and lands on a free pooled source. Music starts on the channel that is not current,
 * and SwitchMusicIE fades the old one down and the new one up. Pausing keeps a volume record for
 * each music channel and a list of effect sources taken out of the pool, which ResumeSounds and
 * StopSounds put back. Init has to come first, as it makes the manager and its channels.
 */
#include "game/services/audio/TavAudioManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Waits.h"
#include "game/services/CoroutineHelper.h"
#include "game/services/TavLog.h"
#include "game/services/audio/TavAudioMixer.h"

#include <algorithm>

namespace Tavrin {

namespace {

// The switches are kept the service library's way: booleans as 1 and 0.
bool GetBool(const char* key, bool defValue) { return engine::PlayerPrefs::GetInt(key, defValue ? 1 : 0) != 0; }
void SetBool(const char* key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

// Null both without a mixer and when no group matches; of several matches the first is taken.
engine::AudioMixerGroupPtr FirstGroup(const engine::AudioMixerPtr& mixer, std::string_view name) {
    if (!mixer) return nullptr;
    auto groups = mixer->FindMatchingGroups(name);
    return groups.empty() ? nullptr : groups.front();
}

// The "Bank/Group" of a button's sound.
bool SplitSoundName(std::string_view soundName, std::string_view& bank, std::string_view& group) {
    // Only the first slash splits: "UI/Click" gives "UI" and "Click", while "UI/A/B" gives "UI"
    // and "A/B". Both results are views into soundName and last no longer than its text.
    const std::size_t slash = soundName.find('/');
    if (slash == std::string_view::npos) return false;
    bank = soundName.substr(0, slash);
    group = soundName.substr(slash + 1);
    return true;
}

} // namespace

void TavAudioManager::Init() {
    if (_instance) return;
    engine::GameObject& object = engine::GameObject::Create("TavAudioManager");
    engine::DontDestroyOnLoad(object);
    TavAudioManager& manager = object.AddComponent<TavAudioManager>();
    // Set before the switches are applied below, because SetMusicEnabled and
    // SetSoundEffectsEnabled do nothing without an instance.
    _instance = &manager;
    TAVLOG("TavAudioManager created", "green");

    TavAudioMixer::EnsureRegistered();
    manager.audioMixer = engine::Resources::LoadMixer(TavAudioMixer::kName);
    manager.musicMixerGroup = FirstGroup(manager.audioMixer, TavAudioMixer::kMusicGroup);
    manager.soundEffectsMixerGroup = FirstGroup(manager.audioMixer, TavAudioMixer::kSoundEffectsGroup);

    // The music channels sit on the manager's own object. Effect sources get child objects
    // instead, so that each can have its own position.
    const auto channel = [&]() {
        auto& source = object.AddComponent<engine::AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetOutputAudioMixerGroup(manager.musicMixerGroup);
        return engine::Ref<engine::AudioSource>(&source);
    };
    manager.musicChannel1 = channel();
    manager.musicChannel2 = channel();
    // With channel 1 current, the first PlayMusic goes to channel 2.
    manager.currentMusicSource = manager.musicChannel1;
    // Gives ResumeMusic a volume to return to even if no music has been played yet.
    manager.musicPaused1 = {manager.musicChannel1, manager.musicChannel1->volume()};
    manager.musicPaused2 = {manager.musicChannel2, manager.musicChannel2->volume()};

    // A switch that was never saved counts as on. Applying it also writes it back, so both keys
    // exist after the first start.
    SetMusicEnabled(GetBool(MUSIC_SAVE_KEY, true));
    SetSoundEffectsEnabled(GetBool(SOUNDEFFECTS_SAVE_KEY, true));
}

void TavAudioManager::Start() {
    // Once more now the mixer is live.
    SetMusicEnabled(musicEnabled);
    SetSoundEffectsEnabled(soundEffectsEnabled);
}

// ---- the switches ----

bool TavAudioManager::MusicEnabled() { return _instance ? _instance->musicEnabled : false; }
// Before Init both switches read as off, although the manager's fields start as true.
bool TavAudioManager::SoundEffectsEnabled() { return _instance ? _instance->soundEffectsEnabled : false; }

void TavAudioManager::SetMusicEnabled(bool enabled) {
    if (_instance) _instance->ApplyMusicEnabled(enabled);
}
void TavAudioManager::SetSoundEffectsEnabled(bool enabled) {
    if (_instance) _instance->ApplySoundEffectsEnabled(enabled);
}

void TavAudioManager::ApplyMusicEnabled(bool enabled) {
    // Muting acts on the mixer and leaves the sources playing with their own volumes, so music
    // keeps its place while it is off. Without a mixer the choice is still saved and remembered.
    if (audioMixer) audioMixer->SetFloat(TavAudioMixer::kMusicVolume, enabled ? PLAYING_VOLUME : MUTE_VOLUME);
    SetBool(MUSIC_SAVE_KEY, enabled);
    musicEnabled = enabled;
}

void TavAudioManager::ApplySoundEffectsEnabled(bool enabled) {
    if (audioMixer) audioMixer->SetFloat(TavAudioMixer::kSoundEffectsVolume, enabled ? PLAYING_VOLUME : MUTE_VOLUME);
    SetBool(SOUNDEFFECTS_SAVE_KEY, enabled);
    soundEffectsEnabled = enabled;
}

// ---- sound effects ----

engine::AudioSource& TavAudioManager::GetFreeAudioSource() {
    for (const auto& source : audioSources)
        if (source && (!source->clip() || !source->isPlaying())) return *source;
    // Reached only when no pooled source is free, so the pool grows with the number of sounds
    // playing at once. As a child of the persistent manager, the new source survives scene changes
    // too.
    engine::GameObject& child = engine::GameObject::Create("AudioSource");
    child.transform().SetParent(&transform(), false);
    auto& source = child.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputAudioMixerGroup(soundEffectsMixerGroup);
    audioSources.emplace_back(&source);
    return source;
}

bool TavAudioManager::CanPlayClip(const engine::AudioClipPtr& clip, float minOverlapTime) {
    if (!clip || !_instance) return false;
    const auto last = _instance->clipLastPlayTimes.find(clip);
    if (last == _instance->clipLastPlayTimes.end()) return true;
    // For a last start at 10.0 and an overlap time of 0.5, a call at 10.25 is refused (9.75 < 10)
    // and one at 10.5 is allowed (10 is not less than 10). The default of -1 switches the guard
    // off, since now + 1 is not below a past time. Real time keeps the guard working while the
    // game is frozen.
    return !(engine::Time::realtimeAsDouble() - minOverlapTime < last->second);
}

// Unlike CanPlayClip this also records the start time, so call it only when the clip is about to
// be played.
bool TavAudioManager::WillPlayClip(const engine::AudioClipPtr& clip, float minOverlapTime) {
    if (!CanPlayClip(clip, minOverlapTime)) return false;
    clipLastPlayTimes[clip] = engine::Time::realtimeAsDouble();
    return true;
}

engine::AudioSource* TavAudioManager::Play(const engine::AudioClipPtr& clip, bool loop, float volume,
                                           float minDoubleUpTime, engine::Vec3 position) {
    TavAudioManager* self = _instance.get();
    // The guard comes before the pool, so a refused repeat neither takes a source nor creates one.
    if (!self || !self->WillPlayClip(clip, minDoubleUpTime)) return nullptr;
    engine::AudioSource& source = self->GetFreeAudioSource();
    // A reused source still carries the settings of its last sound, such as looping or a volume
    // faded to 0 by StopSounds, so all of them are written again.
    source.SetClip(clip);
    source.SetVolume(volume);
    source.SetLoop(loop);
    source.transform().SetPosition(position);
    source.SetPitch(1);
    source.Play();
    return &source;
}

std::shared_ptr<AudioGroupClip> TavAudioManager::ClipFromBank(std::string_view clipName, std::string_view bankName) {
    auto bank = audioBanks.find(bankName);
    // A bank is loaded on first use. A failed load is kept as null, so later calls log the error
    // without reading the file again; UnloadBank with that name clears it and allows another try.
    if (bank == audioBanks.end())
        bank = audioBanks.emplace(std::string(bankName), TavAudioBank::LoadBank(bankName)).first;
    if (!bank->second) {
        TAVLOG_ERROR("AudioBank " + std::string(bankName) + " does not exists");
        return nullptr;
    }
    auto entry = bank->second->GetRandomClip(clipName);
    if (!entry || !entry->clip) {
        TAVLOG_ERROR(std::string(clipName) + " does not exist in " + std::string(bankName));
        return nullptr;
    }
    return entry;
}

engine::AudioSource* TavAudioManager::Play(std::string_view clipName, std::string_view bankName, bool loop,
                                           float volume, float minDoubleUpTime, engine::Vec3 position) {
    if (!_instance) return nullptr;
    const auto entry = _instance->ClipFromBank(clipName, bankName);
    if (!entry) return nullptr;
    // The volumes multiply: an entry at 0.5 asked for at 0.8 plays at 0.4. The repeat guard works
    // on the chosen clip, so two different clips of one group can still overlap.
    return Play(entry->clip, loop, entry->volume * volume, minDoubleUpTime, position);
}

engine::AudioSource* TavAudioManager::PlayNamed(std::string_view soundName) {
    std::string_view bank, group;
    if (!SplitSoundName(soundName, bank, group)) {
        TAVLOG_ERROR("\"" + std::string(soundName) + "\" is no Bank/Group sound name");
        return nullptr;
    }
    // The name has the bank first, but Play takes the group first.
    return Play(group, bank);
}

// The clip is taken by value because the routine outlives the call that started it.
engine::Routine TavAudioManager::PlayDelayedIE(engine::AudioClipPtr clip, float delay, bool loop, float volume,
                                               float minDoubleUpTime, engine::Vec3 position) {
    co_await engine::WaitForSeconds(delay);
    // The instance and the repeat guard are checked now, after the delay, so a clip started in the
    // meantime can still block this one.
    Play(clip, loop, volume, minDoubleUpTime, position);
}

void TavAudioManager::PlayDelayed(const engine::AudioClipPtr& clip, float delay, bool loop, float volume,
                                  float minDoubleUpTime, engine::Vec3 position) {
    if (!_instance) return;
    CoroutineHelper::Instance().StartCoroutine(PlayDelayedIE(clip, delay, loop, volume, minDoubleUpTime, position));
}

// ---- music ----

PausedAudio& TavAudioManager::PausedFor(const engine::AudioSource& channel) {
    // A source that is not channel 2 counts as channel 1, so pass only one of the two music
    // channels.
    return musicChannel2.get() == &channel ? musicPaused2 : musicPaused1;
}

void TavAudioManager::PlayMusic(const engine::AudioClipPtr& music, float fadeTime, float volume, bool loop,
                                FadeTypes fadeType) {
    TavAudioManager* self = _instance.get();
    if (!self || !self->musicChannel1 || !self->musicChannel2) return;
    engine::AudioSource* current = self->currentMusicSource.get();
    // Music that is already playing on the current channel is not restarted; only its volume
    // moves. Null music skips this shortcut and goes through the switch, which fades the old piece
    // out.
    if (current && music && music == current->clip() && current->isPlaying()) {
        TavAudioExtensions::FadeTo(*current, volume, fadeTime, AfterFadeAction::Nothing);
        return;
    }
    // An unfinished switch is dropped first. Its closing steps stop and empty its old channel,
    // which is the very channel the new music is about to use.
    if (self->musicFadeRoutine) CoroutineHelper::Instance().StopCoroutine(self->musicFadeRoutine);
    self->musicFadeRoutine = {};

    const engine::Ref<engine::AudioSource> previous = self->currentMusicSource;
    const engine::Ref<engine::AudioSource> next =
        previous == self->musicChannel1 ? self->musicChannel2 : self->musicChannel1;
    next->SetClip(music);
    // The new music runs silently from the start and the fades only raise its volume. With
    // FadeOutFadeIn it has therefore played for half the fade time before it is heard.
    next->SetVolume(0);
    next->SetLoop(loop);
    next->SetPitch(1);
    next->Play();
    // Changed now, not when the fade ends, so another PlayMusic during the fade compares with the
    // newest piece and takes over the older channel.
    self->currentMusicSource = next;
    // The intended volume is noted, because the channel's own volume is 0 at this point.
    // ResumeMusic fades back to this value.
    self->PausedFor(*next).startVolume = volume;

    engine::Coroutine routine =
        CoroutineHelper::Instance().StartCoroutine(SwitchMusicIE(previous, next, fadeTime, volume, fadeType));
    // A switch of no time is over already (and has cleared the handle itself).
    if (!routine.finished()) self->musicFadeRoutine = routine;
}

void TavAudioManager::PlayMusic(std::string_view musicName, std::string_view bankName, float fadeTime, float volume,
                                bool loop, FadeTypes fadeType) {
    if (!_instance) return;
    const auto entry = _instance->ClipFromBank(musicName, bankName);
    if (!entry) return;
    PlayMusic(entry->clip, fadeTime, entry->volume * volume, loop, fadeType);
}

engine::Routine TavAudioManager::SwitchMusicIE(engine::Ref<engine::AudioSource> previous,
                                               engine::Ref<engine::AudioSource> current, float fadeTime,
                                               float targetVolume, FadeTypes fadeType) {
    switch (fadeType) {
    // With a fade time of 2, the old music falls for 1 second and then the new one rises for 1
    // second; CrossFade runs both over the same 2 seconds. The waits use real time to match the
    // unscaled time of the fades.
    case FadeTypes::FadeOutFadeIn:
        if (previous) TavAudioExtensions::FadeTo(*previous, 0, fadeTime * 0.5f, AfterFadeAction::Stop);
        co_await CoroutineHelper::WaitForRealSeconds(fadeTime * 0.5f);
        if (current) TavAudioExtensions::FadeTo(*current, targetVolume, fadeTime * 0.5f, AfterFadeAction::Nothing);
        co_await CoroutineHelper::WaitForRealSeconds(fadeTime * 0.5f);
        break;
    case FadeTypes::CrossFade:
        if (previous) TavAudioExtensions::FadeTo(*previous, 0, fadeTime, AfterFadeAction::Stop);
        if (current) TavAudioExtensions::FadeTo(*current, targetVolume, fadeTime, AfterFadeAction::Nothing);
        co_await CoroutineHelper::WaitForRealSeconds(fadeTime);
        break;
    }
    // Sets the end state outright, so it does not depend on the fades and the waits ending in the
    // same frame. Emptying the old channel also leaves ResumeMusic nothing to bring back there.
    if (previous) {
        previous->SetVolume(0);
        previous->Stop();
        previous->SetClip(nullptr);
    }
    if (current) current->SetVolume(targetVolume);
    // The routine is static and the manager may have gone during the waits, so the handle is
    // cleared through _instance.
    if (TavAudioManager* self = _instance.get()) self->musicFadeRoutine = {};
}

// ---- pause, resume, stop ----

void TavAudioManager::PauseMusic(float fadeTime) {
    TavAudioManager* self = _instance.get();
    if (!self) return;
    // Both channels are paused, since a switch may have the two of them sounding. No volume is
    // recorded here: the records hold the intended volumes, so a pause in the middle of a fade
    // does not make a half-faded volume permanent.
    for (const auto& channel : {self->musicChannel1, self->musicChannel2})
        if (channel) TavAudioExtensions::FadeTo(*channel, 0, fadeTime, AfterFadeAction::Pause);
}

void TavAudioManager::ResumeMusic(float fadeTime) {
    TavAudioManager* self = _instance.get();
    if (!self) return;
    for (const PausedAudio* paused : {&self->musicPaused1, &self->musicPaused2}) {
        engine::AudioSource* channel = paused->audioSource.get();
        if (!channel) continue;
        // Playback has to go on before the fade, or the rise would not be heard.
        channel->UnPause();
        TavAudioExtensions::FadeTo(*channel, paused->startVolume, fadeTime, AfterFadeAction::Nothing);
    }
}

void TavAudioManager::StopMusic(float fadeTime) {
    TavAudioManager* self = _instance.get();
    if (!self) return;
    // The clips and the current channel stay as they are. Once stopped, the same music asked for
    // again is no longer playing, so PlayMusic starts it on the other channel.
    for (const auto& channel : {self->musicChannel1, self->musicChannel2})
        if (channel) TavAudioExtensions::FadeTo(*channel, 0, fadeTime, AfterFadeAction::Stop);
}

// The fade time is ignored: effects are paused at once, at the volume they have.
void TavAudioManager::PauseSounds(float) {
    TavAudioManager* self = _instance.get();
    if (!self) return;
    for (const auto& source : self->audioSources) {
        if (!source || !source->clip() || !source->isPlaying()) continue;
        // A second call adds to the list. Sources paused earlier have already left the pool, so
        // they are not listed twice.
        self->pausedSources.push_back({source, source->volume()});
        source->Pause();
    }
    // Paused sources leave the pool so that GetFreeAudioSource cannot give one away and overwrite
    // its clip before it resumes. This waits until the loop above is done, as erasing inside it
    // would invalidate its iterators.
    auto& pool = self->audioSources;
    for (const PausedAudio& paused : self->pausedSources)
        pool.erase(std::remove(pool.begin(), pool.end(), paused.audioSource), pool.end());
}

void TavAudioManager::ResumeSounds(float fadeTime) {
    TavAudioManager* self = _instance.get();
    if (!self) return;
    for (const PausedAudio& paused : self->pausedSources) {
        engine::AudioSource* source = paused.audioSource.get();
        if (!source) continue;
        source->UnPause();
        TavAudioExtensions::FadeTo(*source, paused.startVolume, fadeTime, AfterFadeAction::Nothing);
        // Back in the pool, the source can be reused once its sound has ended.
        self->audioSources.push_back(paused.audioSource);
    }
    self->pausedSources.clear();
}

void TavAudioManager::StopSounds(float fadeTime) {
    TavAudioManager* self = _instance.get();
    if (!self) return;
    // Paused sources rejoin the pool first, so that the stop reaches them as well and a later
    // ResumeSounds cannot bring them back.
    for (const PausedAudio& paused : self->pausedSources)
        if (paused.audioSource) self->audioSources.push_back(paused.audioSource);
    self->pausedSources.clear();
    for (const auto& source : self->audioSources)
        if (source) TavAudioExtensions::FadeTo(*source, 0, fadeTime, AfterFadeAction::Stop);
}

// The fade time shapes only the music here, as PauseSounds ignores it.
void TavAudioManager::PauseAll(float fadeTime) {
    PauseMusic(fadeTime);
    PauseSounds(fadeTime);
}
void TavAudioManager::ResumeAll(float fadeTime) {
    ResumeMusic(fadeTime);
    ResumeSounds(fadeTime);
}
void TavAudioManager::StopAll(float fadeTime) {
    StopMusic(fadeTime);
    StopSounds(fadeTime);
}

// ---- unloading ----

void TavAudioManager::UnloadBank(std::string_view bankName) {
    TavAudioManager* self = _instance.get();
    if (!self) return;
    const auto bank = self->audioBanks.find(bankName);
    if (bank == self->audioBanks.end()) return;
    // The samples are freed while the bank still holds the clips' paths. With the entry gone, the
    // next lookup by this name loads the bank again.
    if (bank->second) bank->second->UnloadBank();
    self->audioBanks.erase(bank);
}

void TavAudioManager::UnloadUnusedAudio() {
    TavAudioManager* self = _instance.get();
    if (!self) return;
    // Only pooled sources are looked at, so the clips of paused effects are left for ResumeSounds.
    for (const auto& source : self->audioSources) {
        if (!source || source->isPlaying() || !source->clip()) continue;
        // The resource path is known when the clip came from a bank.
        std::string path;
        // A clip found in no loaded bank leaves the path empty, and UnloadClip then frees its
        // samples without touching the resource cache.
        for (const auto& [name, bank] : self->audioBanks)
            if (bank)
                for (const AudioGroup& group : bank->groups)
                    for (const auto& entry : group.clips)
                        if (entry && entry->clip == source->clip()) path = entry->path;
        UnloadClip(source->clip(), path);
    }
}

} // namespace Tavrin
