/*
 * Keeps two lists: a log of starts, and the voices alive now with their current settings. Start
 * adds to both, Stop removes only from the live list, and the setters change only live voices, so
 * a log entry keeps its starting values. Calls for an id that is not live do nothing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

VoiceId NullAudioBackend::Start(const VoiceStart& v) {
    // Ids count up and are not handed out again, so the id of a stopped voice cannot match a later
    // one.
    const VoiceId id = next_++;
    // Drop the oldest half at twice the kept count: amortized, no shift per start.
    if (plays_.size() >= 2 * kKeptPlays)
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(plays_.size() - kKeptPlays));
    // Trimming comes before this push: with 8192 entries the oldest 4096 go, leaving 4097 after
    // it.
    plays_.push_back({id, v.clip ? v.clip->name() : std::string(), v.sourceName, v.volume, v.gain, v.pitch, v.loop,
                      v.oneShot, v.offset, v.time});
    active_.push_back({id, v.gain, v.pitch, v.loop});
    return id;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    for (Voice& v : active_)
        if (v.id == voice) return &v;
    return nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    // The cast only shares the search; the other overload changes nothing itself.
    return const_cast<NullAudioBackend*>(this)->Find(voice);
}

void NullAudioBackend::Stop(VoiceId voice) {
    active_.erase(std::remove_if(active_.begin(), active_.end(), [&](const Voice& v) { return v.id == voice; }),
                  active_.end());
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}
void NullAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}
void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = gain;
}
void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}
void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}
// No position is tracked, so a logged offset remains the one the voice started with.
void NullAudioBackend::Seek(VoiceId, double) {}

int NullAudioBackend::PlayCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clip == clip; }));
}

// Searches from the newest entry back. The pointer refers into plays_, so a later Start or
// ClearPlays can invalidate it.
const NullAudioBackend::Play* NullAudioBackend::LastPlay(std::string_view clip) const {
    for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

bool NullAudioBackend::IsActive(VoiceId voice) const { return Find(voice) != nullptr; }
bool NullAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}
float NullAudioBackend::gain(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->gain : 0.0f;
}
float NullAudioBackend::pitch(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->pitch : 1.0f;
}
bool NullAudioBackend::loop(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->loop;
}
int NullAudioBackend::activeCount() const { return static_cast<int>(active_.size()); }

} // namespace engine
