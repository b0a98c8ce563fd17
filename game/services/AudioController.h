#pragma once
// The game's music and sound player. A placeholder the master controller owns
// until the audio work fills it in.
#include "engine/core/Component.h"

class AudioController : public engine::Component {};
