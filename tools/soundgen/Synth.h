#pragma once
// The few synthesis pieces the game's sounds are made of: a mixing track,
// seeded noise, a biquad filter, envelopes and a note-text reader for tunes.
// Everything is plain arithmetic on doubles, so the same build gives the same
// bytes on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

std::int64_t Frames(double seconds);
double NoteFrequency(int midi);  // A4 = 69 = 440 Hz

// Interleaved float samples being mixed; one or two channels.
class Track {
public:
    Track() : Track(0, 1) {}
    Track(std::int64_t frames, int channels);
    int channels() const { return channels_; }
    std::int64_t frames() const { return frames_; }
    // Adds to a frame; on two channels `pan` (-1 left … 1 right) splits it at equal power.
    void Add(std::int64_t frame, double value, double pan = 0);
    const std::vector<float>& samples() const { return samples_; }
    std::vector<float>& samples() { return samples_; }
    // Scales so the loudest sample is `peak`.
    void Normalize(double peak);

private:
    int channels_;
    std::int64_t frames_;
    std::vector<float> samples_;
};

// xorshift32: the same sequence for the same seed everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next();  // in [-1, 1)

private:
    std::uint32_t state_;
};

// A biquad (the usual cookbook forms); call a Set… before Process, and again
// whenever the frequency moves.
class Biquad {
public:
    void SetLowPass(double frequency, double q);
    void SetHighPass(double frequency, double q);
    void SetBandPass(double frequency, double q);
    double Process(double x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A linear rise over `attack`, then exponential decay with time constant `tau`,
// forced to 0 over the last `fade` seconds before `length`.
double Strike(double t, double attack, double tau, double length, double fade = 0.01);
// Attack, decay to sustain while the gate is held, then a linear release to 0.
double Adsr(double t, double gate, double attack, double decay, double sustain, double release);
// Exponential glide from `from` to `to` with time constant `tau`.
double Glide(double t, double from, double to, double tau);

// One note or chord of a tune, in eighth notes from the start.
struct NoteEvent {
    std::vector<int> midi;  // empty for a rest
    int start = 0;
    int length = 0;
};
// Reads "E5:2 G5:1 C4+E4+G4:2 r:2 | …": note name, optional # or b, octave;
// chords joined by "+"; "r" rests; ":n" is a length in eighths. Every bar
// between "|" must hold `barEighths`. False, with `error` set, on bad text.
bool ParseTune(const std::string& text, int barEighths, std::vector<NoteEvent>& out, std::string& error);
// Reads drum steps, one character per eighth ("x" full, "o" soft, "." none,
// "|" between bars): the velocity of each step.
bool ParseSteps(const std::string& text, int barEighths, std::vector<double>& out, std::string& error);

} // namespace soundgen
