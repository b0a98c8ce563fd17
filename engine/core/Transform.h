#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// The class is in TransformDecl.h; the templates that need Component, GameObject
// and Transform together are in GameObjectHierarchy.h, included here.
#include "engine/core/GameObjectHierarchy.h"
