// Placeholder body until the static lanes land; replaced by the real one.
#include "game/lanes/static/PlayParticle.h"

void PlayParticle::Play(Character&) {}
