#pragma once
// RIFF/WAVE files to and from audio clips: reads integer PCM of 8, 16, 24 or 32
// bits and 32-bit float (plain or extensible headers, any channel count); writes
// 16-bit PCM. Failures log one line naming the file and give null or false.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine::WavFile {

// A clip with the file's samples, rate and channels; null when the bytes are
// not a WAV file this reader knows. `name` names the clip and the log line.
AudioClipPtr Decode(std::string name, std::span<const std::uint8_t> bytes);
// Reads and decodes a file; the clip is named after the file without its extension.
AudioClipPtr Load(const std::filesystem::path& path);

// The clip's samples as a 16-bit PCM file (values beyond [-1, 1] are clipped),
// on the reader's scale: a file read and written again comes out the same.
// A clip without samples gives a file with an empty data chunk.
std::vector<std::uint8_t> Encode(const AudioClip& clip);
bool Save(const std::filesystem::path& path, const AudioClip& clip);

// A loader for Resources::AddLoader<AudioClip>: the clip "Sfx/hop" is
// folder/Sfx/hop.wav, named "hop"; null (quietly) when there is no such file.
std::function<AudioClipPtr(const std::string& path)> FolderLoader(std::filesystem::path folder);

} // namespace engine::WavFile
