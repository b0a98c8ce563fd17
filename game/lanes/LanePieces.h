#pragma once
// Small pieces the moving lanes share.
#include "engine/core/GameObject.h"

// Shows or hides an optional part of a lane.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
