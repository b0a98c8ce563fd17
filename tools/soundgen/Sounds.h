#pragma once
// The game's sounds, each a recipe that renders it from nothing.
#include "Synth.h"

#include <string>
#include <vector>

namespace soundgen {

struct Sound {
    const char* name;  // the file is name + ".wav"
    int channels;
    bool loop;         // music: made to repeat without a seam
    // Renders into `out`; false, with `error` set, when the recipe is broken.
    bool (*make)(Track& out, std::string& error);
};

const std::vector<Sound>& AllSounds();
const Sound* FindSound(const std::string& name);

} // namespace soundgen
