#pragma once
// A small bank for the service audio tests: clips registered by resource path
// and a bank file naming them, so no sound files are needed.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace audio_test {

inline constexpr const char* kBankJson = R"({
  "banks": {
    "UI": {
      "Click": [ { "sound": "button_click", "volume": 0.5 } ],
      "Empty": [],
      "Broken": [ { "sound": "no_such_sound", "volume": 1.0 } ]
    },
    "Music": { "Menu": [ { "sound": "menu_music", "volume": 0.8 } ] }
  }
})";

struct Clips {
    engine::AudioClipPtr click = engine::AudioClip::Create("ButtonClick", 0.06);
    engine::AudioClipPtr menu = engine::AudioClip::Create("MenuMusic", 12);
    engine::AudioClipPtr game = engine::AudioClip::Create("GameMusic", 12);
    engine::AudioClipPtr hop = engine::AudioClip::Create("Hop", 0.3);

    Clips() {
        engine::Resources::Clear();
        engine::Audio::Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::RegisterText("audio/bank.json", kBankJson);
        engine::Resources::RegisterClip("Sounds/ButtonClick", click);
        engine::Resources::RegisterClip("Sounds/MenuMusic", menu);
    }
    ~Clips() {
        engine::Resources::Clear();
        engine::Audio::Reset();
        engine::PlayerPrefs::DeleteAll();
    }
};

} // namespace audio_test
