#pragma once
// Small building blocks for synthesising the game's sounds: oscillators, noise, a one-pole filter,
// envelopes, and the finishing steps (seamless loops, soft edges, level matching, conversion to a clip).
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace content::synth {

inline constexpr int kRate = 44100;
using Buffer = std::vector<float>;

inline int samplesFor(float seconds) { return int(std::lround(seconds * kRate)); }

enum class Wave { Sine, Triangle, Square, Saw };

// One cycle of a waveform at phase 0..1, softened (square and saw keep only a few harmonics' worth of edge).
float wave(Wave w, float phase);

// Fixed-seed white noise in -1..1: every start-up sounds the same.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }
    float uniform(float lo, float hi) { return lo + (next() * 0.5f + 0.5f) * (hi - lo); }

private:
    uint32_t state_;
};

// One-pole low-pass; the high-pass is the input minus the low-pass.
class OnePole {
public:
    explicit OnePole(float cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(float hz) { a_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / kRate); }
    float lowpass(float x) { return z_ += a_ * (x - z_); }
    float highpass(float x) { return x - lowpass(x); }

private:
    float a_ = 1, z_ = 0;
};

// Attack then exponential decay (time constant `decay`), in 0..1.
inline float pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Adds a note: frequency glides from f0 to f1 over its length; the envelope is a short attack, a sustain
// and a release. With `wrap` the note continues at the buffer's start (for loops rendered in a circle).
struct Note {
    float start = 0, length = 0.1f;
    float f0 = 440, f1 = 440;
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    float attack = 0.005f, release = 0.05f;
    float vibratoHz = 0, vibratoDepth = 0;   // depth as a fraction of the frequency
};
void addNote(Buffer& out, const Note& n, bool wrap = false);

// The buffer holds the loop plus `fade` extra samples; the extra tail is blended over the start so the
// last sample leads straight into the first. Leaves exactly size - fade samples.
void makeSeamlessLoop(Buffer& b, int fade);
// Short fades at both ends so a one-shot starts and stops at silence.
void softenEdges(Buffer& b, float fadeIn, float fadeOut);
// Scales to the wanted loudness (RMS over the loud part) without letting any peak pass `peakLimit`.
void matchLevel(Buffer& b, float targetRms, float peakLimit = 0.89f);
// Loudness measure used by matchLevel: RMS of the loudest 100 ms window.
float loudness(const Buffer& b);

engine::AudioClipPtr toClip(const std::string& id, const Buffer& b, bool music = false);

}  // namespace content::synth
