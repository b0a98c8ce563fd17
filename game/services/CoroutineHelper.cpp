#include "game/services/CoroutineHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "game/services/Instance.h"

namespace Tavrin {

CoroutineHelper& CoroutineHelper::Instance() {
    if (CoroutineHelper* host = WakeInstance<CoroutineHelper>::Get()) return *host;
    engine::GameObject& object = engine::GameObject::Create("CoroutineHelper");
    engine::DontDestroyOnLoad(object);
    CoroutineHelper& host = object.AddComponent<CoroutineHelper>();
    WakeInstance<CoroutineHelper>::Claim(&host);
    return host;
}

engine::Routine CoroutineHelper::WaitForRealSeconds(float time) {
    // The double clock, so that long runs do not lose the last frame to rounding.
    const double end = engine::Time::realtimeAsDouble() + time;
    while (engine::Time::realtimeAsDouble() < end) co_await engine::NextFrame{};
}

} // namespace Tavrin
