/*
 * Imitates an ad network with two delayed coroutines. FetchInternal starts one that makes an
 * advert available, and ShowInternal uses that advert up and starts one that reports a random
 * success or failure.
 */
#include "game/services/ads/EditorAdModule.h"

#include "engine/core/Random.h"
#include "engine/routine/Waits.h"
#include "game/services/CoroutineHelper.h"
#include "game/services/TavLog.h"

namespace Tavrin {

struct EditorAdRoutines {
    static engine::Routine FetchIE(std::weak_ptr<TavAdModule> weak) {
        co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(2, 5)));
        // The coroutine holds only a weak pointer, so a module destroyed during the wait is
        // skipped.
        if (auto module = std::static_pointer_cast<EditorAdModule>(weak.lock())) {
            module->adAvailable = true;
            module->OnFetchSuccess();
        }
    }
    static engine::Routine ShowIE(std::weak_ptr<TavAdModule> weak) {
        // Real time is needed because TavAdManager sets the time scale to 0 while an advert plays.
        co_await CoroutineHelper::WaitForRealSeconds(5);
        auto module = std::static_pointer_cast<EditorAdModule>(weak.lock());
        if (!module) co_return;
        if (engine::Random::value() > module->failureChance)
            module->OnAdWatchSuccess();
        else
            module->OnAdWatchFailure("Fake Show Ad failure");
    }
};

void EditorAdModule::FetchInternal() { CoroutineHelper::Instance().StartCoroutine(EditorAdRoutines::FetchIE(Weak())); }

void EditorAdModule::ShowInternal() {
    adAvailable = false;
    CoroutineHelper::Instance().StartCoroutine(EditorAdRoutines::ShowIE(Weak()));
    TAVLOG("Showing fake ad");
}

} // namespace Tavrin
