/*
 * Resets the audio system before and after each test and makes sources on new game objects, so
 * tests can read gains and started voices from the null back end.
 */
#pragma once
// Fixture for audio tests: a running engine and a fresh null back end.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "support/EngineTest.h"

#include <string>

namespace audio_test {

class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest() {
        engine::Audio::Reset();
        // Fetched after the reset, so it isn't a pointer from before it.
        null = engine::Audio::nullBackend();
    }
    ~AudioTest() override { engine::Audio::Reset(); }

    engine::AudioSource& MakeSource(const std::string& name, engine::AudioClipPtr clip = nullptr) {
        engine::GameObject& go = engine::GameObject::Create(name);
        auto& source = go.AddComponent<engine::AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }

    engine::NullAudioBackend* null = nullptr;
};

} // namespace audio_test
