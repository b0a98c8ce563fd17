/*
 * Decides whether an object may be interacted with or hit by asking the enabled groups on it and
 * its ancestors, where one refusal is enough.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

template <class Allows> bool Walk(const GameObject& object, Allows allows) {
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        bool stop = false;
        for (const auto& component : at->gameObject().components()) {
            const auto* group = ComponentCast<const CanvasGroup>(component.get());
            if (!group || !group->enabled()) continue;
            if (!allows(*group)) return false;
            // Only noted here, so the object's remaining groups are still asked before the walk
            // stops short of the parent.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return true;
    }
    return true;
}

} // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return Walk(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    return Walk(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

} // namespace engine
