/*
 * Decodes an in-memory Ogg Vorbis stream to interleaved float samples and wraps them in a clip; a
 * second namespace picks the decoder by extension. Decode and Load both end in DecodeNamed, which
 * takes the clip's name and the name for log lines separately.
 */
#include "engine/audio/OggFile.h"

#include "engine/resources/ContentFile.h"

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

// The decoder stays private to this file; it reads from memory only.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace engine::OggFile {

namespace {

// Returning null lets a caller log and leave in one statement.
AudioClipPtr Fail(const std::string& where, const std::string& why) {
    Log::Error("Ogg " + where + ": " + why);
    return nullptr;
}

AudioClipPtr DecodeNamed(std::string name, const std::string& where, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return Fail(where, "the file is empty");
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return Fail(where, "too large");
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) return Fail(where, "not an Ogg Vorbis stream (stb_vorbis error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int channels = info.channels;
    const auto frequency = static_cast<int>(info.sample_rate);
    if (channels < 1 || frequency < 1) {
        // The decoder is a raw handle, so each way out after a successful open has to close it.
        stb_vorbis_close(vorbis);
        return Fail(where, "the stream names no channels or rate");
    }
    // The stream's length in frames, where its last page tells; the samples
    // are read until the decoder runs dry either way.
    const unsigned int frames = stb_vorbis_stream_length_in_samples(vorbis);
    std::vector<float> samples;
    // The length only sizes the reservation: 48000 stereo frames reserve 96000 floats. If it is 0,
    // the vector simply grows as it fills.
    samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::vector<float> chunk(static_cast<std::size_t>(4096 * channels));
    for (;;) {
        // The size passed in counts floats but the result counts frames. A stereo chunk holds 8192
        // floats, so a full read returns at most 4096, and the insert multiplies by channels
        // again.
        const int got = stb_vorbis_get_samples_float_interleaved(vorbis, channels, chunk.data(),
                                                                 static_cast<int>(chunk.size()));
        if (got <= 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got) * channels);
    }
    stb_vorbis_close(vorbis);
    if (samples.empty()) return Fail(where, "the stream holds no samples");
    return AudioClip::FromSamples(std::move(name), std::move(samples), frequency, channels);
}

} // namespace

AudioClipPtr Decode(std::string name, std::span<const std::uint8_t> bytes) {
    // Copied before name is moved from, so log lines still have it.
    const std::string where = name;
    return DecodeNamed(std::move(name), where, bytes);
}

AudioClipPtr Load(const std::filesystem::path& path) {
    const std::optional<std::string> text = ContentFile::ReadLimited(path, ContentFile::MAX_BINARY_BYTES);
    if (!text)
        return Fail(path.string(), "cannot open the file, or it is longer than " +
                                       std::to_string(ContentFile::MAX_BINARY_BYTES) + " bytes");
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text->data());
    // For "sounds/door.ogg" the clip is named "door" while log lines show the whole path. The span
    // points into text, which outlives the call.
    return DecodeNamed(path.stem().string(), path.string(), std::span<const std::uint8_t>(begin, text->size()));
}

} // namespace engine::OggFile

namespace engine::SoundFile {

AudioClipPtr Load(const std::filesystem::path& path) {
    return path.extension() == ".ogg" ? OggFile::Load(path) : WavFile::Load(path);
}

} // namespace engine::SoundFile
