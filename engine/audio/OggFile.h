#pragma once
// Ogg Vorbis files to audio clips (decoding only, with stb_vorbis), and the
// choice between them and WAV files by a file's extension. Failures log one
// line naming the file and give null.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine::OggFile {

// A clip with the stream's samples, rate and channels; null when the bytes are
// not an Ogg Vorbis stream. `name` names the clip and the log line.
AudioClipPtr Decode(std::string name, std::span<const std::uint8_t> bytes);
// Reads and decodes a file; the clip is named after the file without its extension.
AudioClipPtr Load(const std::filesystem::path& path);

} // namespace engine::OggFile

namespace engine::SoundFile {

// An .ogg file through OggFile, anything else through WavFile.
AudioClipPtr Load(const std::filesystem::path& path);

} // namespace engine::SoundFile
