#pragma once
// A track as an Ogg Vorbis file (libvorbisenc), the same bytes on every run.
#include "Synth.h"

#include <string>
#include <vector>

namespace soundgen {

// Variable bit rate at `quality` (-0.1 … 1); false, with the reason, if the
// encoder refuses the track.
bool EncodeOggVorbis(const Track& track, float quality, std::vector<unsigned char>& out, std::string& error);

} // namespace soundgen
