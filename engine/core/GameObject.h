#pragma once
// A named, tagged object in a scene: a Transform plus components.
// The class is in GameObjectDecl.h; the templates that need Component, GameObject
// and Transform together are in GameObjectHierarchy.h, included here.
#include "engine/core/GameObjectHierarchy.h"
