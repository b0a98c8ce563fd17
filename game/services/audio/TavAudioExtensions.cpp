/*
 * Moves a source's volume to a target frame by frame, then pauses it, stops it or leaves it
 * playing. FadeTo looks up the source's entry in TavAudioFades, stops the fade held there, starts
 * FadeIE on the routine host and stores the new handle. IsFading reads the same entries.
 */
#include "game/services/audio/TavAudioExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "game/services/CoroutineHelper.h"

#include <algorithm>
#include <vector>

namespace Tavrin {

namespace {

// The fades running, kept beside the routine host that runs them, so a new
// engine starts with none.
class TavAudioFades : public engine::Component {
public:
    struct Entry {
        engine::Ref<engine::AudioSource> source;
        engine::Coroutine fade;
    };
    std::vector<Entry> entries;

    static TavAudioFades& Of(CoroutineHelper& host) {
        if (auto* fades = host.GetComponent<TavAudioFades>()) return *fades;
        return host.gameObject().AddComponent<TavAudioFades>();
    }

    // The returned reference holds only until the next call, since erasing and adding can both
    // move the entries.
    Entry& For(const engine::AudioSource& source) {
        // Sources that have gone take their entries with them.
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.source == nullptr; }),
                      entries.end());
        for (Entry& e : entries)
            if (e.source.get() == &source) return e;
        entries.push_back({engine::Ref<engine::AudioSource>(const_cast<engine::AudioSource*>(&source)), {}});
        return entries.back();
    }
};

void Finish(engine::AudioSource& source, float targetVolume, AfterFadeAction action) {
    source.SetVolume(targetVolume);
    switch (action) {
    case AfterFadeAction::Pause: source.Pause(); break;
    case AfterFadeAction::Stop: source.Stop(); break;
    case AfterFadeAction::Nothing: break;
    }
}

engine::Routine FadeIE(engine::Ref<engine::AudioSource> source, float targetVolume, float time, AfterFadeAction action) {
    if (!source) co_return;
    const float startVolume = source->volume();
    float t = 0;
    while (t < time) {
        t += engine::Time::unscaledDeltaTime();
        // From volume 1 to 0 over 2 seconds, t = 0.5 gives a fraction of 0.25 and a volume of
        // 0.75. The clamp keeps a long last frame from overshooting the target.
        source->SetVolume(engine::Math::Lerp(startVolume, targetVolume, std::clamp(t / time, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
        // The source may have been destroyed during the wait, so the reference is tested again
        // before each use.
        if (!source) co_return;
    }
    Finish(*source, targetVolume, action);
}

} // namespace

void TavAudioExtensions::FadeTo(engine::AudioSource& audioSource, float targetVolume, float time,
                                AfterFadeAction action) {
    CoroutineHelper& host = CoroutineHelper::Instance();
    TavAudioFades& fades = TavAudioFades::Of(host);
    TavAudioFades::Entry& entry = fades.For(audioSource);
    if (entry.fade) host.StopCoroutine(entry.fade);
    entry.fade = {};
    // Starting the routine already runs its first step, so the entry is looked up afresh
    // afterwards instead of reusing the reference from above.
    engine::Coroutine fade = host.StartCoroutine(FadeIE(engine::Ref<engine::AudioSource>(&audioSource), targetVolume, time, action));
    // A fade of no time has finished already; the entry then stays empty.
    fades.For(audioSource).fade = fade.finished() ? engine::Coroutine{} : fade;
}

bool TavAudioExtensions::IsFading(const engine::AudioSource& audioSource) {
    CoroutineHelper& host = CoroutineHelper::Instance();
    for (const auto& e : TavAudioFades::Of(host).entries)
        if (e.source.get() == &audioSource) return static_cast<bool>(e.fade);
    return false;
}

} // namespace Tavrin
