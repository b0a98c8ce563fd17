#pragma once
// The play scenes' cameras are the renderer's own cameras; the name stays for
// the code that only cares that they are the game's.
#include "engine/render/Camera.h"

using GameCamera = engine::Camera;
