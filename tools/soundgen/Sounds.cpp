#include "Sounds.h"

#include <cmath>
#include <functional>

namespace soundgen {

namespace {

// Every sound is scaled to one peak; the bank's volumes balance them in the game.
constexpr double kSfxPeak = 0.89;
constexpr double kMusicPeak = 0.8;

using Harmonics = std::vector<double>;
using Curve = std::function<double(double t)>;

// A tone of harmonics whose frequency and level follow curves of the time
// since it started. Harmonics above the audible band are left out, so nothing
// folds back down as a whistle.
void Tone(Track& track, std::int64_t first, std::int64_t count, const Harmonics& harmonics, const Curve& frequency,
          const Curve& level, double amp = 1, double pan = 0) {
    double phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = frequency(t);
        double v = 0;
        for (std::size_t k = 0; k < harmonics.size(); ++k) {
            if (f * static_cast<double>(k + 1) >= kRate * 0.45) break;
            v += harmonics[k] * std::sin(phase * static_cast<double>(k + 1));
        }
        track.Add(first + i, amp * level(t) * v, pan);
        phase += 2 * kPi * f / kRate;
        if (phase >= 2 * kPi) phase -= 2 * kPi;
    }
}

void Tone(Track& track, double start, double length, const Harmonics& harmonics, const Curve& frequency,
          const Curve& level, double amp = 1, double pan = 0) {
    Tone(track, Frames(start), Frames(length), harmonics, frequency, level, amp, pan);
}

Curve Fixed(double value) {
    return [value](double) { return value; };
}

// A struck chime or bell: partials at ratios of the frequency, each fading on its own.
struct Partial {
    double ratio, amp, tau;
};
void Bell(Track& track, std::int64_t first, double length, double frequency, const std::vector<Partial>& partials,
          double amp, double attack = 0.002) {
    for (const Partial& p : partials)
        Tone(track, first, Frames(length), {1.0}, Fixed(frequency * p.ratio),
             [=](double t) { return Strike(t, attack, p.tau, length, 0.02); }, amp * p.amp);
}
void Bell(Track& track, double start, double length, double frequency, const std::vector<Partial>& partials,
          double amp, double attack = 0.002) {
    Bell(track, Frames(start), length, frequency, partials, amp, attack);
}

// Filtered noise; `shape` sets the filter for the time since the burst began.
void NoiseBurst(Track& track, std::int64_t first, std::int64_t count, std::uint32_t seed,
                const std::function<void(Biquad&, double t)>& shape, const Curve& level, double amp, double pan = 0) {
    Noise noise(seed);
    Biquad filter;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 32 == 0) shape(filter, t);
        track.Add(first + i, amp * level(t) * filter.Process(noise.Next()), pan);
    }
}
void NoiseBurst(Track& track, double start, double length, std::uint32_t seed,
                const std::function<void(Biquad&, double t)>& shape, const Curve& level, double amp, double pan = 0) {
    NoiseBurst(track, Frames(start), Frames(length), seed, shape, level, amp, pan);
}

// A held note: its harmonics, envelope and a gentle vibrato once it has settled.
struct Timbre {
    Harmonics harmonics;
    double attack, decay, sustain, release;
    double vibrato;  // depth as a fraction of the frequency
};
double NoteLength(double gate, const Timbre& timbre) { return gate + timbre.release; }
void Note(Track& track, std::int64_t first, double gate, double frequency, const Timbre& timbre, double amp,
          double pan = 0) {
    Tone(track, first, Frames(NoteLength(gate, timbre)), timbre.harmonics,
         [=](double t) {
             const double wobble = t > 0.12 ? timbre.vibrato * std::sin(2 * kPi * 5.5 * (t - 0.12)) : 0.0;
             return frequency * (1 + wobble);
         },
         [=](double t) { return Adsr(t, gate, timbre.attack, timbre.decay, timbre.sustain, timbre.release); }, amp,
         pan);
}
void Note(Track& track, double start, double gate, double frequency, const Timbre& timbre, double amp,
          double pan = 0) {
    Note(track, Frames(start), gate, frequency, timbre, amp, pan);
}

double Hann(double t, double length) {
    if (t < 0 || t >= length) return 0;
    const double s = std::sin(kPi * t / length);
    return s * s;
}

// ---- sound effects ---------------------------------------------------------

// hop: a soft boing, a sine that springs up an octave and wobbles as it settles.
bool Hop(Track& out, std::string&) {
    const double length = 0.28;
    out = Track(Frames(length), 1);
    Tone(out, 0.0, length, {1.0, 0.18, 0.05},
         [](double t) { return Glide(t, 280, 620, 0.035) * (1 + 0.07 * std::sin(2 * kPi * 16 * t) * std::exp(-t / 0.09)); },
         [=](double t) { return Strike(t, 0.004, 0.075, length, 0.02); });
    out.Normalize(kSfxPeak);
    return true;
}

// coin: two bright chime notes a fourth apart (B5, E6), the second ringing on.
bool Coin(Track& out, std::string&) {
    const double length = 0.5;
    out = Track(Frames(length), 1);
    Bell(out, 0.0, length, NoteFrequency(83), {{1, 1, 0.05}, {2, 0.35, 0.03}, {3, 0.12, 0.02}}, 0.9);
    Bell(out, 0.075, length - 0.075, NoteFrequency(88), {{1, 1, 0.16}, {2, 0.35, 0.09}, {3, 0.12, 0.05}}, 1.0);
    out.Normalize(kSfxPeak);
    return true;
}

// present: a quick sparkling arpeggio up a C major chord, doubled slightly out
// of tune for shimmer, over a wisp of high noise.
bool Present(Track& out, std::string&) {
    const double length = 0.8;
    out = Track(Frames(length), 1);
    const int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) {
        const double start = 0.055 * i;
        const std::vector<Partial> partials = {{1, 1, 0.12}, {2, 0.3, 0.08}, {3, 0.1, 0.05}};
        Bell(out, start, length - start, NoteFrequency(notes[i]), partials, 0.8);
        Bell(out, start, length - start, NoteFrequency(notes[i]) * 1.004, partials, 0.4);
    }
    NoiseBurst(out, 0.0, length, 0x5EED01, [](Biquad& f, double) { f.SetHighPass(7000, 0.7); },
               [=](double t) { return Strike(t, 0.05, 0.12, length, 0.05); }, 0.25);
    out.Normalize(kSfxPeak);
    return true;
}

// splash: a noise burst whose band falls from hiss to a low wash, a soft body
// underneath and three little rising droplets.
bool Splash(Track& out, std::string&) {
    const double length = 0.6;
    out = Track(Frames(length), 1);
    NoiseBurst(out, 0.0, length, 0x5EED02, [](Biquad& f, double t) { f.SetBandPass(Glide(t, 2600, 350, 0.12), 0.9); },
               [=](double t) { return Strike(t, 0.006, 0.13, length, 0.05); }, 1.0);
    NoiseBurst(out, 0.0, 0.25, 0x5EED03, [](Biquad& f, double) { f.SetLowPass(500, 0.7); },
               [](double t) { return Strike(t, 0.003, 0.06, 0.25, 0.03); }, 0.6);
    const double drops[] = {0.11, 0.19, 0.3};
    for (int i = 0; i < 3; ++i)
        Tone(out, drops[i], 0.06, {1.0}, [i](double t) { return Glide(t, 900 + 250 * i, 1800 + 300 * i, 0.015); },
             [](double t) { return Strike(t, 0.002, 0.018, 0.06); }, 0.05);
    out.Normalize(kSfxPeak);
    return true;
}

// bump: a low thud, a sine dropping fast from 160 Hz with a dull click on top.
bool Bump(Track& out, std::string&) {
    const double length = 0.32;
    out = Track(Frames(length), 1);
    Tone(out, 0.0, length, {1.0, 0.1}, [](double t) { return Glide(t, 160, 52, 0.045); },
         [=](double t) { return Strike(t, 0.002, 0.085, length, 0.03); });
    NoiseBurst(out, 0.0, 0.04, 0x5EED04, [](Biquad& f, double) { f.SetLowPass(900, 0.7); },
               [](double t) { return Strike(t, 0.001, 0.012, 0.04); }, 1.2);
    out.Normalize(kSfxPeak);
    return true;
}

// train_warning: a crossing bell, two tones (G5, E5) struck in turn four times.
bool TrainWarning(Track& out, std::string&) {
    const double length = 2.0;
    out = Track(Frames(length), 1);
    const std::vector<Partial> bell = {{0.5, 0.15, 0.4}, {1, 1, 0.3}, {2, 0.45, 0.2}, {2.76, 0.22, 0.12}, {5.4, 0.08, 0.05}};
    for (int i = 0; i < 4; ++i) {
        const double start = 0.4 * i;
        // A softer strike than the chimes: a warning, not an alarm.
        Bell(out, start, length - start, NoteFrequency(i % 2 == 0 ? 79 : 76), bell, 1.0, 0.005);
    }
    out.Normalize(kSfxPeak);
    return true;
}

const Timbre kBrass = {{1, 0.6, 0.45, 0.3, 0.2, 0.12, 0.08, 0.05}, 0.015, 0.08, 0.75, 0.15, 0.004};
const Timbre kSoft = {{1, 0.12, 0.06}, 0.012, 0.15, 0.6, 0.1, 0.004};
const Timbre kRound = {{1, 0.3, 0.1}, 0.01, 0.12, 0.6, 0.1, 0.0};
const Timbre kBright = {{1, 0.5, 0.3, 0.15, 0.08}, 0.01, 0.1, 0.7, 0.12, 0.003};

// win_fanfare: C-E-G up to a high C, a skip back to G and a long final C held
// as a full major chord with a bass C and a little sparkle.
bool WinFanfare(Track& out, std::string&) {
    const double length = 1.8;
    out = Track(Frames(length), 1);
    struct Step {
        double start;
        int midi;
        double gate;
    };
    const Step melody[] = {{0, 72, 0.12}, {0.12, 76, 0.12}, {0.24, 79, 0.12}, {0.36, 84, 0.24}, {0.62, 79, 0.12}, {0.74, 84, 0.7}};
    for (const Step& s : melody) Note(out, s.start, s.gate, NoteFrequency(s.midi), kBrass, 1.0);
    Note(out, 0.74, 0.7, NoteFrequency(76), kBrass, 0.45);
    Note(out, 0.74, 0.7, NoteFrequency(79), kBrass, 0.45);
    Note(out, 0.74, 0.7, NoteFrequency(48), kRound, 0.5);
    NoiseBurst(out, 0.74, 0.9, 0x5EED05, [](Biquad& f, double) { f.SetHighPass(6000, 0.7); },
               [](double t) { return Strike(t, 0.01, 0.25, 0.9, 0.1); }, 0.3);
    out.Normalize(kSfxPeak);
    return true;
}

// positive_1: a rising blip, a sine sweeping up an octave from 520 Hz.
bool Positive1(Track& out, std::string&) {
    const double length = 0.22;
    out = Track(Frames(length), 1);
    Tone(out, 0.0, length, {1.0, 0.15}, [](double t) { return Glide(t, 520, 1100, 0.05); },
         [=](double t) { return Strike(t, 0.004, 0.06, length, 0.02); });
    out.Normalize(kSfxPeak);
    return true;
}

// positive_2: two quick blips, each bending up, the second a sixth higher.
bool Positive2(Track& out, std::string&) {
    const double length = 0.32;
    out = Track(Frames(length), 1);
    Tone(out, 0.0, 0.1, {1.0, 0.2}, [](double t) { return Glide(t, 880, 1046.5, 0.02); },
         [](double t) { return Strike(t, 0.003, 0.04, 0.1); });
    Tone(out, 0.1, 0.22, {1.0, 0.2}, [](double t) { return Glide(t, 1318.5, 1568, 0.02); },
         [](double t) { return Strike(t, 0.003, 0.06, 0.22, 0.02); });
    out.Normalize(kSfxPeak);
    return true;
}

// negative_1: a gentle fall of a major third (E5 to C5), soft and round.
bool Negative1(Track& out, std::string&) {
    const double length = 0.6;
    out = Track(Frames(length), 1);
    Note(out, 0.0, 0.16, NoteFrequency(76), kSoft, 1.0);
    Note(out, 0.2, 0.26, NoteFrequency(72), kSoft, 1.0);
    out.Normalize(kSfxPeak);
    return true;
}

// negative_2: an "uh-oh", G4 then D4 sagging a little as it fades.
bool Negative2(Track& out, std::string&) {
    const double length = 0.65;
    out = Track(Frames(length), 1);
    Note(out, 0.0, 0.14, NoteFrequency(67), kRound, 1.0);
    Tone(out, 0.2, 0.4, kRound.harmonics, [](double t) { return NoteFrequency(62) * (1 - 0.03 * t / 0.4); },
         [](double t) { return Adsr(t, 0.3, 0.01, 0.12, 0.6, 0.1); });
    out.Normalize(kSfxPeak);
    return true;
}

// button_click: a tiny bright tick, a falling sine burst with a breath of noise.
bool ButtonClick(Track& out, std::string&) {
    const double length = 0.06;
    out = Track(Frames(length), 1);
    Tone(out, 0.0, length, {1.0, 0.25}, [](double t) { return Glide(t, 2200, 1500, 0.01); },
         [=](double t) { return Strike(t, 0.0008, 0.009, length, 0.01); });
    NoiseBurst(out, 0.0, 0.015, 0x5EED06, [](Biquad& f, double) { f.SetHighPass(3000, 0.7); },
               [](double t) { return Strike(t, 0.0003, 0.002, 0.015, 0.005); }, 0.6);
    out.Normalize(kSfxPeak);
    return true;
}

// panel_open / panel_close: a soft swoosh, a band of noise and a sine gliding
// up (open) or down (close) under a smooth rise and fall.
bool Swoosh(Track& out, double from, double to, double toneFrom, double toneTo, std::uint32_t seed) {
    const double length = 0.32;
    out = Track(Frames(length), 1);
    NoiseBurst(out, 0.0, length, seed, [=](Biquad& f, double t) { f.SetBandPass(Glide(t, from, to, 0.12), 1.2); },
               [=](double t) { return Hann(t, length); }, 1.0);
    Tone(out, 0.0, length, {1.0}, [=](double t) { return Glide(t, toneFrom, toneTo, 0.1); },
         [=](double t) { return Hann(t, length); }, 0.08);
    out.Normalize(kSfxPeak);
    return true;
}
bool PanelOpen(Track& out, std::string&) { return Swoosh(out, 500, 3200, 380, 760, 0x5EED07); }
bool PanelClose(Track& out, std::string&) { return Swoosh(out, 3200, 500, 760, 380, 0x5EED08); }

// star_enter: a quick upward whoop landing on a bell at A6.
bool StarEnter(Track& out, std::string&) {
    const double length = 0.55;
    out = Track(Frames(length), 1);
    Tone(out, 0.0, 0.16, {1.0, 0.2}, [](double t) { return Glide(t, 300, 900, 0.05); },
         [](double t) { return Hann(t, 0.16); }, 0.5);
    Bell(out, 0.14, length - 0.14, NoteFrequency(93), {{1, 1, 0.12}, {2, 0.3, 0.07}, {3, 0.1, 0.04}}, 0.8);
    out.Normalize(kSfxPeak);
    return true;
}

// star_twinkle: three tiny high bells, falling then leaping, over a shimmer.
bool StarTwinkle(Track& out, std::string&) {
    const double length = 0.6;
    out = Track(Frames(length), 1);
    const int notes[] = {100, 95, 104};
    const double levels[] = {1.0, 0.8, 0.7};
    for (int i = 0; i < 3; ++i) {
        const double start = 0.07 * i;
        Bell(out, start, length - start, NoteFrequency(notes[i]), {{1, 1, 0.08}, {2, 0.25, 0.05}}, levels[i]);
    }
    NoiseBurst(out, 0.0, length, 0x5EED09, [](Biquad& f, double) { f.SetHighPass(8000, 0.7); },
               [=](double t) { return Strike(t, 0.02, 0.1, length, 0.05); }, 0.2);
    out.Normalize(kSfxPeak);
    return true;
}

// start_game: a cheerful "ta-da", G5 then a held C6 over E5.
bool StartGame(Track& out, std::string&) {
    const double length = 0.7;
    out = Track(Frames(length), 1);
    Note(out, 0.0, 0.1, NoteFrequency(79), kBright, 1.0);
    Note(out, 0.12, 0.38, NoteFrequency(84), kBright, 1.0);
    Note(out, 0.12, 0.38, NoteFrequency(76), kBright, 0.5);
    out.Normalize(kSfxPeak);
    return true;
}

// ---- music ---------------------------------------------------------------

// Drum hits; `seed` varies the noise from hit to hit.
double KickLength() { return 0.3; }
void Kick(Track& track, std::int64_t first, double velocity, double pan, std::uint32_t) {
    Tone(track, first, Frames(KickLength()), {1.0, 0.08}, [](double t) { return Glide(t, 150, 48, 0.03); },
         [](double t) { return Strike(t, 0.001, 0.1, KickLength(), 0.03); }, 0.6 * velocity, pan);
}
void Hat(Track& track, std::int64_t first, double velocity, double pan, std::uint32_t seed) {
    NoiseBurst(track, first, Frames(0.07), seed, [](Biquad& f, double) { f.SetHighPass(7500, 0.7); },
               [](double t) { return Strike(t, 0.0005, 0.016, 0.07, 0.01); }, 0.3 * velocity, pan);
}
void Shaker(Track& track, std::int64_t first, double velocity, double pan, std::uint32_t seed) {
    NoiseBurst(track, first, Frames(0.09), seed, [](Biquad& f, double) { f.SetBandPass(6000, 1.5); },
               [](double t) { return Strike(t, 0.012, 0.025, 0.09, 0.01); }, 0.3 * velocity, pan);
}
void Clap(Track& track, std::int64_t first, double velocity, double pan, std::uint32_t seed) {
    NoiseBurst(track, first, Frames(0.22), seed, [](Biquad& f, double) { f.SetBandPass(1400, 0.8); },
               [](double t) { return Strike(t, 0.002, 0.05, 0.22, 0.02); }, 0.8 * velocity, pan);
    Tone(track, first, Frames(0.12), {1.0}, [](double t) { return Glide(t, 220, 180, 0.05); },
         [](double t) { return Strike(t, 0.001, 0.03, 0.12); }, 0.2 * velocity, pan);
}
double DrumLength(void (*hit)(Track&, std::int64_t, double, double, std::uint32_t)) {
    if (hit == &Kick) return KickLength();
    if (hit == &Clap) return 0.22;
    if (hit == &Shaker) return 0.09;
    return 0.07;
}

struct Part {
    const char* tune;
    const Timbre* timbre;
    double amp, pan;
};
struct Drum {
    const char* steps;
    void (*hit)(Track&, std::int64_t first, double velocity, double pan, std::uint32_t seed);
    double pan;
};
struct Song {
    int bpm;
    int barEighths;
    int bars;
    std::vector<Part> parts;
    std::vector<Drum> drums;
};

// Renders a song of whole bars. Every note and hit must die away before the
// end, so the file starts and ends in silence and loops without a seam.
bool RenderSong(const Song& song, Track& out, std::string& error) {
    const std::int64_t eighth = static_cast<std::int64_t>(kRate) * 30 / song.bpm;
    const std::int64_t total = eighth * song.barEighths * song.bars;
    out = Track(total, 2);
    auto fits = [&](std::int64_t first, double seconds, const std::string& what) {
        if (first + Frames(seconds) <= total) return true;
        error = what + " rings past the end of the loop";
        return false;
    };
    for (const Part& part : song.parts) {
        std::vector<NoteEvent> events;
        if (!ParseTune(part.tune, song.barEighths, events, error)) return false;
        for (const NoteEvent& e : events) {
            if (e.start + e.length > song.barEighths * song.bars) {
                error = "a tune is longer than the song";
                return false;
            }
            const std::int64_t first = e.start * eighth;
            const double gate = static_cast<double>(e.length * eighth) / kRate;
            if (!fits(first, NoteLength(gate, *part.timbre), "the note at eighth " + std::to_string(e.start)))
                return false;
            for (int midi : e.midi) Note(out, first, gate, NoteFrequency(midi), *part.timbre, part.amp, part.pan);
        }
    }
    std::uint32_t seed = 0x5EED10;
    for (const Drum& drum : song.drums) {
        std::vector<double> steps;
        if (!ParseSteps(drum.steps, song.barEighths, steps, error)) return false;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] <= 0) continue;
            const std::int64_t first = static_cast<std::int64_t>(i) * eighth;
            if (!fits(first, DrumLength(drum.hit), "the drum hit at eighth " + std::to_string(i))) return false;
            drum.hit(out, first, steps[i], drum.pan, seed += 7919);
        }
    }
    out.Normalize(kMusicPeak);
    return true;
}

const Timbre kOcarina = {{1, 0.22, 0.1, 0.04}, 0.015, 0.12, 0.65, 0.1, 0.003};
const Timbre kChip = {{1, 0.1, 0.33, 0.05, 0.2, 0.03, 0.14}, 0.008, 0.08, 0.6, 0.06, 0.002};
const Timbre kBass = {{1, 0.5, 0.2, 0.08}, 0.006, 0.1, 0.55, 0.05, 0.0};
const Timbre kPluck = {{1, 0.4, 0.2, 0.1}, 0.004, 0.07, 0.25, 0.06, 0.0};

// menu_music: a gentle waltz in C at 120 beats a minute, eight bars (12 s):
// an ocarina tune, oom-pah-pah bass and chords, a soft kick, hat and shaker.
bool MenuMusic(Track& out, std::string& error) {
    const Song song = {
        120, 6, 8,
        {
            {"E5:3 G5:1 C6:2 | C6:3 B5:1 A5:2 | A5:3 G5:1 F5:2 | G5:4 D5:2 | "
             "E5:2 G5:2 C6:2 | E6:3 D6:1 C6:2 | D6:2 B5:2 G5:2 | C6:4 r:2",
             &kOcarina, 0.32, -0.15},
            {"C3:2 r:4 | A2:2 r:4 | F2:2 r:4 | G2:2 r:4 | C3:2 r:4 | A2:2 r:4 | G2:2 r:4 | C3:2 r:4", &kBass, 0.38,
             0.0},
            {"r:2 E4+G4+C5:2 E4+G4+C5:2 | r:2 E4+A4+C5:2 E4+A4+C5:2 | r:2 F4+A4+C5:2 F4+A4+C5:2 | "
             "r:2 D4+G4+B4:2 D4+G4+B4:2 | r:2 E4+G4+C5:2 E4+G4+C5:2 | r:2 E4+A4+C5:2 E4+A4+C5:2 | "
             "r:2 D4+G4+B4:2 D4+F4+B4:2 | r:2 E4+G4+C5:2 r:2",
             &kPluck, 0.1, 0.3},
        },
        {
            {"x..... | x..... | x..... | x..... | x..... | x..... | x..... | x.....", &Kick, 0.0},
            {"..o.o. | ..o.o. | ..o.o. | ..o.o. | ..o.o. | ..o.o. | ..o.o. | ..o.o.", &Hat, 0.35},
            {".o.o.o | .o.o.o | .o.o.o | .o.o.o | .o.o.o | .o.o.o | .o.o.o | .o.o..", &Shaker, -0.35},
        },
    };
    return RenderSong(song, out, error);
}

// game_music: a bouncy tune in G at 150 beats a minute, eight bars (12.8 s):
// a chiptune-like lead, octave-jumping bass, off-beat chords, kick, clap and hat.
bool GameMusic(Track& out, std::string& error) {
    const Song song = {
        150, 8, 8,
        {
            {"D5:1 G5:1 B5:1 G5:1 D6:2 B5:2 | E5:1 G5:1 B5:1 G5:1 E6:2 D6:2 | C6:1 B5:1 A5:1 G5:1 E5:2 G5:2 | "
             "F#5:2 A5:2 D6:2 C6:2 | B5:1 A5:1 G5:1 A5:1 B5:2 D6:2 | E6:2 D6:1 B5:1 G5:4 | "
             "E5:2 G5:2 F#5:2 A5:2 | G5:4 r:4",
             &kChip, 0.3, -0.1},
            {"G2:1 G3:1 G2:1 G3:1 G2:1 G3:1 G2:1 G3:1 | E2:1 E3:1 E2:1 E3:1 E2:1 E3:1 E2:1 E3:1 | "
             "C3:1 C2:1 C3:1 C2:1 C3:1 C2:1 C3:1 C2:1 | D2:1 D3:1 D2:1 D3:1 D2:1 D3:1 D2:1 D3:1 | "
             "G2:1 G3:1 G2:1 G3:1 G2:1 G3:1 G2:1 G3:1 | E2:1 E3:1 E2:1 E3:1 E2:1 E3:1 E2:1 E3:1 | "
             "C2:1 C3:1 C2:1 C3:1 D2:1 D3:1 D2:1 D3:1 | G2:1 G3:1 G2:1 G3:1 G2:2 r:2",
             &kBass, 0.38, 0.0},
            {"r:1 B3+D4+G4:1 r:1 B3+D4+G4:1 r:1 B3+D4+G4:1 r:1 B3+D4+G4:1 | "
             "r:1 B3+E4+G4:1 r:1 B3+E4+G4:1 r:1 B3+E4+G4:1 r:1 B3+E4+G4:1 | "
             "r:1 C4+E4+G4:1 r:1 C4+E4+G4:1 r:1 C4+E4+G4:1 r:1 C4+E4+G4:1 | "
             "r:1 A3+D4+F#4:1 r:1 A3+D4+F#4:1 r:1 A3+D4+F#4:1 r:1 A3+D4+F#4:1 | "
             "r:1 B3+D4+G4:1 r:1 B3+D4+G4:1 r:1 B3+D4+G4:1 r:1 B3+D4+G4:1 | "
             "r:1 B3+E4+G4:1 r:1 B3+E4+G4:1 r:1 B3+E4+G4:1 r:1 B3+E4+G4:1 | "
             "r:1 C4+E4+G4:1 r:1 C4+E4+G4:1 r:1 A3+D4+F#4:1 r:1 A3+D4+F#4:1 | "
             "r:1 B3+D4+G4:1 r:1 B3+D4+G4:1 r:1 B3+D4+G4:1 r:2",
             &kPluck, 0.1, 0.35},
        },
        {
            {"x...x... | x...x... | x...x... | x...x... | x...x... | x...x... | x...x... | x...x...", &Kick, 0.0},
            {"..x...x. | ..x...x. | ..x...x. | ..x...x. | ..x...x. | ..x...x. | ..x...x. | ..x...x.", &Clap, -0.2},
            {"oxoxoxox | oxoxoxox | oxoxoxox | oxoxoxox | oxoxoxox | oxoxoxox | oxoxoxox | oxoxox..", &Hat, 0.3},
        },
    };
    return RenderSong(song, out, error);
}

} // namespace

const std::vector<Sound>& AllSounds() {
    static const std::vector<Sound> sounds = {
        {"hop", 1, false, &Hop},
        {"coin", 1, false, &Coin},
        {"present", 1, false, &Present},
        {"splash", 1, false, &Splash},
        {"bump", 1, false, &Bump},
        {"train_warning", 1, false, &TrainWarning},
        {"win_fanfare", 1, false, &WinFanfare},
        {"positive_1", 1, false, &Positive1},
        {"positive_2", 1, false, &Positive2},
        {"negative_1", 1, false, &Negative1},
        {"negative_2", 1, false, &Negative2},
        {"button_click", 1, false, &ButtonClick},
        {"panel_open", 1, false, &PanelOpen},
        {"panel_close", 1, false, &PanelClose},
        {"star_enter", 1, false, &StarEnter},
        {"star_twinkle", 1, false, &StarTwinkle},
        {"start_game", 1, false, &StartGame},
        {"menu_music", 2, true, &MenuMusic},
        {"game_music", 2, true, &GameMusic},
    };
    return sounds;
}

const Sound* FindSound(const std::string& name) {
    for (const Sound& sound : AllSounds())
        if (name == sound.name) return &sound;
    return nullptr;
}

} // namespace soundgen
