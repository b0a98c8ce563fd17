// soundgen: writes the game's sounds at 44.1 kHz as Ogg Vorbis files (what the
// game ships), or as 16-bit WAV files when a name asks for .wav (to listen to
// or compare the sounds before compression).
//   soundgen OUTDIR [FILE.ogg|FILE.wav...]   every sound (Ogg), or the ones named
//   soundgen --list                          the file name of every sound, one a line
#include "OggVorbis.h"
#include "Sounds.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Low byte first, as WAV requires, whatever the machine's own byte order: 0x1234 becomes 34 12.
void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void Put32(std::vector<unsigned char>& out, unsigned long v) {
    Put16(out, static_cast<unsigned>(v & 0xFFFF));
    Put16(out, static_cast<unsigned>((v >> 16) & 0xFFFF));
}
// Copies exactly four characters and no terminator, so `tag` must have at least four.
void PutTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Builds a whole WAV file in memory: a 44-byte header, then the samples in the track's interleaved
// order.
std::vector<unsigned char> Wav(const soundgen::Track& track) {
    const auto channels = static_cast<unsigned>(track.channels());
    const unsigned long dataBytes = track.samples().size() * 2;
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, soundgen::kRate);
    // Bytes per second, then bytes per frame below: stereo gives 176400 and 4.
    Put32(out, static_cast<unsigned long>(soundgen::kRate) * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : track.samples()) {
        // Full scale is 32768, so -1.0 fits exactly while 1.0 is held at 32767. Louder samples are
        // clipped instead of wrapping round.
        const long v = std::lround(std::fmax(-32768.0, std::fmin(32767.0, static_cast<double>(s) * 32768.0)));
        // The conversion to unsigned keeps the two's complement bits: -1 is written as FF FF.
        Put16(out, static_cast<unsigned>(v) & 0xFFFF);
    }
    return out;
}

// Vorbis quality. Effects are short, so a high quality costs little, and keeps
// their sharp attacks from ringing before they start or overshooting full scale.
constexpr float kMusicQuality = 0.3f;
constexpr float kEffectQuality = 0.8f;

// The text must be longer than the ending, so a bare ".wav" does not match and a stripped name is
// never empty.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Renders, checks and encodes before opening the file, so a broken recipe leaves an earlier file
// of that name untouched.
bool Write(const soundgen::Sound& sound, const std::filesystem::path& folder, bool wav) {
    soundgen::Track track;
    std::string error;
    if (!sound.make(track, error)) {
        std::fprintf(stderr, "soundgen: %s: %s\n", sound.name, error.c_str());
        return false;
    }
    // The recipe creates the track itself, so its channel count is checked against the table
    // entry, which also picks the quality below.
    if (track.channels() != sound.channels || track.frames() == 0) {
        std::fprintf(stderr, "soundgen: %s: rendered %d channel(s), %lld frames\n", sound.name, track.channels(),
                     static_cast<long long>(track.frames()));
        return false;
    }
    std::vector<unsigned char> bytes;
    if (wav) {
        bytes = Wav(track);
    } else if (!soundgen::EncodeOggVorbis(track, sound.channels > 1 ? kMusicQuality : kEffectQuality, bytes,
                                          error)) {
        std::fprintf(stderr, "soundgen: %s: %s\n", sound.name, error.c_str());
        return false;
    }
    const std::filesystem::path file = folder / (std::string(sound.name) + (wav ? ".wav" : ".ogg"));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so the check after it catches a late write error as well as
    // a failed open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const soundgen::Sound& sound : soundgen::AllSounds()) std::printf("%s.ogg\n", sound.name);
        return 0;
    }
    // A leading "-" is refused as a folder name, so a mistyped option, or --list with further
    // arguments, gets the usage text.
    if (args.empty() || args[0].empty() || args[0][0] == '-') {
        std::fprintf(stderr, "usage: soundgen OUTDIR [FILE.ogg|FILE.wav...] | soundgen --list\n");
        return 2;
    }

    struct Wanted {
        const soundgen::Sound* sound;
        bool wav;
    };
    std::vector<Wanted> wanted;
    // Every name is looked up before anything is written; one unknown name ends the run with no
    // folder made.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& file = args[i];
        const bool wav = EndsWith(file, ".wav");
        // "a.wav" gives the stem "a" as WAV, "a.ogg" the same stem as Ogg. A name with neither
        // ending is looked up whole and written as Ogg.
        const std::string stem = wav || EndsWith(file, ".ogg") ? file.substr(0, file.size() - 4) : file;
        const soundgen::Sound* sound = soundgen::FindSound(stem);
        if (!sound) {
            std::fprintf(stderr, "soundgen: there is no sound for %s\n", file.c_str());
            return 1;
        }
        wanted.push_back({sound, wav});
    }
    // Unknown names have already returned, so an empty list means that none were given.
    if (wanted.empty())
        for (const soundgen::Sound& sound : soundgen::AllSounds()) wanted.push_back({&sound, false});

    const std::filesystem::path folder = args[0];
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot make %s: %s\n", folder.string().c_str(), error.message().c_str());
        return 1;
    }
    bool ok = true;
    // Write stands left of `&&`, so the remaining sounds are still written after one fails, and
    // the exit code reports the failure.
    for (const Wanted& w : wanted) ok = Write(*w.sound, folder, w.wav) && ok;
    return ok ? 0 : 1;
}
