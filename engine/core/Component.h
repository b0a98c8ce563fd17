#pragma once
// A piece of behaviour attached to a GameObject, with its lifecycle hooks.
// The class is in ComponentDecl.h; the templates that need Component, GameObject
// and Transform together are in GameObjectHierarchy.h, included here.
#include "engine/core/GameObjectHierarchy.h"
