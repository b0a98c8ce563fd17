#pragma once
// Fades and locks a whole branch of the UI: every Image and Text at or below its
// object is drawn with its opacity multiplied by alpha (nested groups multiply);
// with interactable off the selectables below take no input, and with
// blocksRaycasts off pointers go through the branch to whatever lies beneath.
// A group that ignores its parent groups is free of their interactable and
// blocksRaycasts settings (their alpha still applies).
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the enabled groups at or above the object let it be used / be hit.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

} // namespace engine
