/*
 * Ties a component to its owner and to the running engine: identity questions are answered by the
 * GameObject, while enabling and coroutines go through Engine::Current().
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentSet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"

namespace engine {

Component::~Component() = default;

// Just records the choice. The engine reads it later and joins the set in AttachComponent for
// whole-life membership, or in Wake for the enabled kind.
void Component::TrackIn(ComponentSet& set, bool onlyWhileEnabled) {
    set_ = &set;
    setWhileEnabled_ = onlyWhileEnabled;
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Stored before the call because the engine reads the flag to choose between waking and
    // OnDisable.
    enabled_ = enabled;
    Engine::Current().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

Coroutine Component::StartCoroutine(Routine routine) {
    if (!gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the the game object '" + gameObject_->name() +
                     "' is inactive!");
        // An empty handle: not even the routine's first step has run.
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& routine) { Engine::Current().routines().Stop(routine); }
void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(this); }

} // namespace engine
