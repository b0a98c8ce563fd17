/*
 * Turns times, notes and text into the numbers a sound recipe mixes. Noise and filter steps yield
 * one sample per call and carry their state between calls, while the envelopes and Glide are pure
 * functions of time in seconds. A Track sums whatever is added to it, so Normalize belongs after
 * the last Add. The two parsers append to `out`, share one bar check, and return false at the
 * first bad token or bar.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace soundgen {

// Rounds to the nearest frame: 0.5 s gives 22050.
std::int64_t Frames(double seconds) { return std::llround(seconds * kRate); }

double NoteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// ---- track ---------------------------------------------------------------

Track::Track(std::int64_t frames, int channels)
    : channels_(channels), frames_(frames), samples_(static_cast<std::size_t>(frames * channels), 0.0f) {}

// Frames outside the track are dropped, so a tail may run past the end. A mono track ignores
// `pan`.
void Track::Add(std::int64_t frame, double value, double pan) {
    if (frame < 0 || frame >= frames_) return;
    const auto at = static_cast<std::size_t>(frame * channels_);
    if (channels_ == 1) {
        samples_[at] += static_cast<float>(value);
        return;
    }
    // Maps pan -1…1 to an angle of 0…π/2. The squares of cosine and sine sum to 1, so power stays
    // constant; centre gives each side about 0.707.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    samples_[at] += static_cast<float>(value * std::cos(angle));
    samples_[at + 1] += static_cast<float>(value * std::sin(angle));
}

void Track::Normalize(double peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty track stays as it is, which also avoids dividing by zero.
    if (loudest <= 0) return;
    const double scale = peak / loudest;
    for (float& s : samples_) s = static_cast<float>(s * scale);
}

// ---- noise and filters ---------------------------------------------------

double Noise::Next() {
    // These shifts and xors never turn a nonzero state into zero; zero would stay zero forever,
    // which is why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483648.0 - 1.0;
}

// Dividing by a0 here lets Process leave it out. The stored past samples are untouched, so a
// filter can be retuned mid-sound without restarting.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

namespace {
struct Terms {
    double cosw, alpha;
};
Terms TermsFor(double frequency, double q) {
    // Keeps the frequency within 10…19845 Hz, below half the sample rate, so a sweep may
    // overshoot. `q` is not clamped and must be above zero.
    const double w = 2.0 * kPi * std::clamp(frequency, 10.0, kRate * 0.45) / kRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}
} // namespace

void Biquad::SetLowPass(double frequency, double q) {
    const Terms t = TermsFor(frequency, q);
    Set((1 - t.cosw) / 2, 1 - t.cosw, (1 - t.cosw) / 2, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

void Biquad::SetHighPass(double frequency, double q) {
    const Terms t = TermsFor(frequency, q);
    Set((1 + t.cosw) / 2, -(1 + t.cosw), (1 + t.cosw) / 2, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

void Biquad::SetBandPass(double frequency, double q) {
    const Terms t = TermsFor(frequency, q);
    Set(t.alpha, 0, -t.alpha, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha);
}

double Biquad::Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first; the other order would overwrite x1_ or y1_ before it was saved.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// ---- envelopes -----------------------------------------------------------

double Strike(double t, double attack, double tau, double length, double fade) {
    if (t < 0 || t >= length) return 0;
    // With an attack of 0 the division is never reached, and the sound starts at full level.
    double a = t < attack ? t / attack : std::exp(-(t - attack) / tau);
    // Scales the decay rather than replacing it: halfway through the fade the level is halved.
    if (fade > 0 && t > length - fade) a *= (length - t) / fade;
    return a;
}

double Adsr(double t, double gate, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0;
    auto held = [&](double at) {
        if (at < attack) return at / attack;
        return sustain + (1 - sustain) * std::exp(-(at - attack) / decay);
    };
    if (t < gate) return held(t);
    if (t >= gate + release) return 0;
    // The release starts from the level reached at the gate's end, even if that is still in the
    // attack, so there is no jump. A release of 0 has already returned above.
    return held(gate) * (1 - (t - gate) / release);
}

double Glide(double t, double from, double to, double tau) { return to + (from - to) * std::exp(-t / tau); }

// ---- tunes ---------------------------------------------------------------

namespace {

// Accepts exactly one letter A to G, an optional accidental and one octave digit. A4 is 12 * (4 +
// 1) + 9 = 69; Cb4 is 59, the same as B3.
bool ParseNote(const std::string& text, int& midi) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
    int semitone = kSemitone[text[0] - 'A'];
    std::size_t at = 1;
    if (text[at] == '#') semitone += 1, ++at;
    else if (text[at] == 'b') semitone -= 1, ++at;
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '9') return false;
    midi = 12 * (text[at] - '0' + 1) + semitone;
    return true;
}

// A bar must match exactly, so a note cannot be held across "|". Empty text or a trailing "|"
// leaves a bar of 0 eighths, which fails for any other `barEighths`.
bool EndBar(int filled, int barEighths, int bar, std::string& error) {
    if (filled == barEighths) return true;
    error = "bar " + std::to_string(bar) + " holds " + std::to_string(filled) + " eighths, not " +
            std::to_string(barEighths);
    return false;
}

} // namespace

bool ParseTune(const std::string& text, int barEighths, std::vector<NoteEvent>& out, std::string& error) {
    std::istringstream in(text);
    std::string token;
    int at = 0, filled = 0, bar = 1;
    while (in >> token) {
        if (token == "|") {
            if (!EndBar(filled, barEighths, bar++, error)) return false;
            filled = 0;
            continue;
        }
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos) {
            error = "\"" + token + "\" has no :length";
            return false;
        }
        NoteEvent event;
        event.start = at;
        event.length = std::atoi(token.c_str() + colon + 1);
        if (event.length <= 0) {
            error = "\"" + token + "\" has no length";
            return false;
        }
        const std::string notes = token.substr(0, colon);
        if (notes != "r") {
            std::size_t from = 0;
            // `<=` lets a trailing "+" produce one more, empty note, which ParseNote rejects.
            // Without a further "+", `plus` is the text's end and the loop stops after that note.
            while (from <= notes.size()) {
                const std::size_t plus = std::min(notes.find('+', from), notes.size());
                int midi = 0;
                if (!ParseNote(notes.substr(from, plus - from), midi)) {
                    error = "\"" + token + "\" is not a note";
                    return false;
                }
                event.midi.push_back(midi);
                from = plus + 1;
            }
            out.push_back(event);
        }
        // Rests add no event but still move the time on: "C4:2 r:2 E4:1" puts E4 at 4.
        at += event.length;
        filled += event.length;
    }
    return EndBar(filled, barEighths, bar, error);
}

bool ParseSteps(const std::string& text, int barEighths, std::vector<double>& out, std::string& error) {
    int filled = 0, bar = 1;
    for (char c : text) {
        switch (c) {
        // Only the space character is skipped; a tab or newline is an unknown step.
        case ' ': break;
        case '|':
            if (!EndBar(filled, barEighths, bar++, error)) return false;
            filled = 0;
            break;
        case 'x': out.push_back(1.0), ++filled; break;
        case 'o': out.push_back(0.5), ++filled; break;
        case '.': out.push_back(0.0), ++filled; break;
        default: error = std::string("unknown step '") + c + "'"; return false;
        }
    }
    return EndBar(filled, barEighths, bar, error);
}

} // namespace soundgen
