/*
 * Reads RIFF/WAVE bytes into float clips and writes clips back as 16-bit PCM. DecodeNamed walks
 * the chunks, ReadFormat checks the format before any sample is touched, and Sample converts one
 * value at a time. Encode builds the whole file in memory for Save to write. FolderLoader gives a
 * function that turns a resource path into a .wav file under one folder and loads it.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/Log.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/ResourcePath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace engine::WavFile {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t U16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
// Bytes are combined by shifts, so the little-endian value comes out the same on any host and p
// needs no alignment. The casts come before the shifts because a high top byte shifted by 24 would
// not fit a signed int.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Is(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
    std::uint16_t code = 0;  // PCM or float, after unwrapping an extensible header
    int channels = 0;
    int rate = 0;
    int bits = 0;       // container size of one sample
    int blockAlign = 0;
};

// The reason the fmt chunk cannot be read, or none.
std::optional<std::string> ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& f) {
    if (size < 16) return "its fmt chunk is too short";
    f.code = static_cast<std::uint16_t>(U16(p));
    f.channels = static_cast<int>(U16(p + 2));
    f.rate = static_cast<int>(U32(p + 4));
    f.blockAlign = static_cast<int>(U16(p + 12));
    f.bits = static_cast<int>(U16(p + 14));
    if (f.code == kFormatExtensible) {
        // The real format code is the first two bytes of the sub-format GUID.
        if (size < 40) return "its extensible fmt chunk is too short";
        // The GUID starts at byte 24: 16 bytes of basic fields, then 2 for the extension size, 2
        // for valid bits and 4 for the channel mask.
        f.code = static_cast<std::uint16_t>(U16(p + 24));
    }
    if (f.code != kFormatPcm && f.code != kFormatFloat)
        return "format code " + std::to_string(f.code) + " is not PCM or float";
    if (f.channels < 1) return "it has no channels";
    // A rate above the int range turns negative in the cast and is refused here too.
    if (f.rate < 1) return "its sample rate is 0";
    const bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    const bool floatBits = f.bits == 32 || f.bits == 64;
    if ((f.code == kFormatPcm && !pcmBits) || (f.code == kFormatFloat && !floatBits))
        return std::to_string(f.bits) + "-bit samples are not supported";
    // DecodeNamed relies on this: it divides by blockAlign but steps by bits / 8. Two 16-bit
    // channels must give 4; agreement keeps the divisor above zero and the reads inside the data
    // chunk.
    if (f.blockAlign != f.channels * f.bits / 8) return "its block size does not match its channels and bits";
    return std::nullopt;
}

// Results lie in [-1, 1]. PCM is divided by half its range, so 16-bit -32768 gives exactly -1
// while 32767 gives just under 1.
float Sample(const std::uint8_t* p, const Format& f) {
    if (f.code == kFormatFloat) {
        double v = 0;
        if (f.bits == 32) {
            const std::uint32_t raw = U32(p);
            float x;
            // Copies the bit pattern into a float; a plain conversion would turn the integer's
            // value into a number instead.
            std::memcpy(&x, &raw, sizeof x);
            v = x;
        } else {
            const std::uint64_t raw = static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
            std::memcpy(&v, &raw, sizeof v);
        }
        // Clamping happens in double, before narrowing, so a value too large for a float becomes 1
        // or -1. NaN becomes silence.
        return std::isnan(v) ? 0.0f : static_cast<float>(std::clamp(v, -1.0, 1.0));
    }
    switch (f.bits) {
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;  // 8-bit WAV is unsigned
    case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
        std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
        // Extends the sign of a 24-bit value: 0xFFFFFF is 16777215, and subtracting 16777216 gives
        // -1.
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v / 8388608.0);
    }
    default: return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
}

AudioClipPtr Fail(const std::string& what, const std::string& reason) {
    Log::Error("WAV " + what + ": " + reason);
    return nullptr;
}

AudioClipPtr DecodeNamed(std::string name, const std::string& what, std::span<const std::uint8_t> bytes) {
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    // The size test comes first, because the tag checks read up to byte 11.
    if (size < 12 || !Is(data, "RIFF") || !Is(data + 8, "WAVE")) return Fail(what, "not a RIFF/WAVE file");

    std::optional<Format> format;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;
    std::size_t at = 12;
    // Requires a complete 8-byte chunk header, which also keeps the subtraction for left from
    // wrapping below zero.
    while (at + 8 <= size) {
        const std::uint8_t* chunk = data + at;
        const std::size_t chunkSize = U32(chunk + 4);
        const std::size_t body = at + 8;
        const std::size_t left = size - body;
        if (Is(chunk, "data")) {
            // Writers that stream often leave the size too big (or 0xFFFFFFFF): take what is there.
            samples = data + body;
            sampleBytes = std::min(chunkSize, left);
            // The two chunks may come in either order; the walk stops once both have been seen.
            if (format) break;
        } else if (chunkSize > left) {
            // Only the data chunk may claim more than is there. Refusing others here means
            // ReadFormat can trust the size it is given to lie within the buffer.
            return Fail(what, "a chunk runs past the end of the file");
        } else if (Is(chunk, "fmt ")) {
            Format f;
            if (auto reason = ReadFormat(chunk + 8, static_cast<std::uint32_t>(chunkSize), f)) return Fail(what, *reason);
            format = f;
            if (samples) break;
        }
        // Ends the walk at the last chunk, and after a data chunk with an oversized length, before
        // that length is added to the position.
        if (chunkSize >= left) break;
        // A chunk at 12 with size 5 has its body at 20, so the next starts at 20 + 5 + 1 = 26.
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to an even size
    }
    if (!format) return Fail(what, "it has no fmt chunk");
    if (!samples) return Fail(what, "it has no data chunk");

    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames, or 4
    // floats, and the last 2 bytes are ignored.
    const std::size_t frames = sampleBytes / static_cast<std::size_t>(format->blockAlign);
    const std::size_t step = static_cast<std::size_t>(format->bits / 8);
    std::vector<float> out(frames * static_cast<std::size_t>(format->channels));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Sample(samples + i * step, *format);
    return AudioClip::FromSamples(std::move(name), std::move(out), format->rate, format->channels);
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

AudioClipPtr Decode(std::string name, std::span<const std::uint8_t> bytes) {
    // Taken before the move below empties name, so failures can still be logged under it.
    const std::string what = name;
    return DecodeNamed(std::move(name), what, bytes);
}

AudioClipPtr Load(const std::filesystem::path& path) {
    const std::optional<std::string> text = ContentFile::ReadLimited(path, ContentFile::MAX_BINARY_BYTES);
    if (!text)
        return Fail(path.string(), "cannot open the file, or it is longer than " +
                                       std::to_string(ContentFile::MAX_BINARY_BYTES) + " bytes");
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text->data());
    return DecodeNamed(path.stem().string(), path.string(), std::span<const std::uint8_t>(begin, text->size()));
}

std::vector<std::uint8_t> Encode(const AudioClip& clip) {
    const std::vector<float>& samples = clip.samples();
    const auto channels = static_cast<std::uint32_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.frequency());
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    // The header is 44 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the data
    // chunk's tag and size.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36. The data length is
    // even, so no padding byte is needed.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400. The next field is the bytes
    // per frame, 4 for stereo.
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // The reader's scale (1/32768), so a file read and written again is unchanged.
        const long v = std::isnan(s) ? 0 : std::clamp(std::lround(static_cast<double>(s) * 32768.0), -32768L, 32767L);
        // The cast keeps the two's complement bits, so -1 is written as 0xFFFF. A sample of 1.0
        // scales to 32768 and has already been clamped to 32767.
        Put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

bool Save(const std::filesystem::path& path, const AudioClip& clip) {
    const std::vector<std::uint8_t> bytes = Encode(clip);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure at that point shows in the check below
    // instead of being lost in the destructor.
    if (out) out.close();
    if (!out) {
        Log::Error("WAV " + path.string() + ": cannot write the file");
        return false;
    }
    return true;
}

std::function<AudioClipPtr(const std::string& path)> FolderLoader(std::filesystem::path folder) {
    // The folder is moved into the closure, so the returned function does not depend on the
    // caller's variable.
    return [folder = std::move(folder)](const std::string& path) -> AudioClipPtr {
        const std::optional<std::string> clean = ResourcePath::Normalize(path);
        if (!clean || clean->empty()) return nullptr;
        std::filesystem::path file = folder / *clean;
        // Appends to the name instead of replacing an extension: "door.v2" becomes "door.v2.wav",
        // not "door.wav".
        file += ".wav";
        std::error_code error;
        // A missing file gives null without a log line here. symlink_status does not follow links,
        // so a link with no target still counts as present and goes on to Resolve. The error
        // argument keeps the status query from throwing.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return nullptr;
        const std::optional<std::filesystem::path> real = ContentFile::Resolve(folder, file, "Sound");
        return real ? Load(*real) : nullptr;
    };
}

} // namespace engine::WavFile
