// The background tune: eight cheerful bars in C major at 120 beats a minute, rendered in a circle so the
// last bar's ringing notes carry on into the first and the loop has no seam.
#include <cmath>

#include "content/sound/SoundIds.h"
#include "content/sound/Sounds.h"
#include "content/sound/Synth.h"

namespace content {

namespace {

using namespace synth;

constexpr float kBeat = 0.5f;          // seconds
constexpr int kBars = 8;
constexpr float kMusicLevel = 0.10f;   // below the effects, so they stay clear over it

float midi(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

struct Step {
    int note;       // 0 = rest
    float beats;
};

// The tune, bar by bar (C, G, Am, F, C, F, G, C).
constexpr Step kMelody[] = {
    {76, 1}, {79, 1}, {84, 1}, {79, 1},
    {83, 0.5f}, {86, 0.5f}, {83, 1}, {79, 2},
    {81, 1}, {84, 1}, {88, 1}, {84, 1},
    {81, 0.5f}, {79, 0.5f}, {77, 1}, {81, 2},
    {79, 0.5f}, {79, 0.5f}, {76, 1}, {79, 1}, {84, 1},
    {81, 1}, {77, 1}, {81, 1}, {84, 1},
    {86, 0.5f}, {84, 0.5f}, {83, 0.5f}, {81, 0.5f}, {79, 2},
    {76, 1}, {79, 1}, {72, 2},
};

struct Chord {
    int root;               // bass note
    int tones[3];           // the off-beat chord
};
constexpr Chord kChords[kBars] = {
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
    {48, {60, 64, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}, {48, {60, 64, 67}},
};

void addDrum(Buffer& b, float start, float length, float amp, float brightHz, Noise& noise) {
    OnePole high(brightHz);
    const int first = samplesFor(start), count = samplesFor(length);
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / kRate;
        b[size_t(first + i) % b.size()] += amp * high.highpass(noise.next()) * std::exp(-t / (length * 0.3f));
    }
}

}  // namespace

engine::AudioClipPtr synthesiseMusic() {
    Buffer b(size_t(samplesFor(kBars * 4 * kBeat)), 0.0f);
    Noise noise(41);

    float at = 0;
    for (const Step& s : kMelody) {
        const float length = s.beats * kBeat;
        if (s.note) {
            const float f = midi(s.note);
            addNote(b, {.start = at, .length = length * 0.95f, .f0 = f, .f1 = f, .wave = Wave::Square, .amp = 0.22f,
                        .attack = 0.01f, .release = 0.08f, .vibratoHz = 5, .vibratoDepth = 0.004f}, true);
            addNote(b, {.start = at, .length = length * 0.6f, .f0 = f * 2, .f1 = f * 2, .amp = 0.05f,
                        .attack = 0.005f, .release = 0.1f}, true);
        }
        at += length;
    }

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        for (int beat = 0; beat < 4; ++beat) {
            const float t = (bar * 4 + beat) * kBeat;
            // bass: root on the strong beats, fifth in between
            const int bass = beat % 2 == 0 ? c.root : c.root + 7;
            addNote(b, {.start = t, .length = kBeat * 0.9f, .f0 = midi(bass), .f1 = midi(bass), .wave = Wave::Triangle,
                        .amp = 0.4f, .attack = 0.005f, .release = 0.15f}, true);
            // chord on the off-beat
            for (int tone : c.tones)
                addNote(b, {.start = t + kBeat / 2, .length = 0.18f, .f0 = midi(tone), .f1 = midi(tone),
                            .wave = Wave::Square, .amp = 0.06f, .attack = 0.004f, .release = 0.12f}, true);
            // drums: kick on 1 and 3, clap on 2 and 4, hi-hat on every eighth
            if (beat % 2 == 0)
                addNote(b, {.start = t, .length = 0.16f, .f0 = 130, .f1 = 45, .amp = 0.6f, .attack = 0.002f,
                            .release = 0.12f}, true);
            else
                addDrum(b, t, 0.12f, 0.3f, 1200, noise);
            addDrum(b, t, 0.03f, 0.12f, 6000, noise);
            addDrum(b, t + kBeat / 2, 0.03f, 0.09f, 6000, noise);
        }
    }
    matchLevel(b, kMusicLevel);
    return toClip(sound::kMusic, b, true);
}

}  // namespace content
