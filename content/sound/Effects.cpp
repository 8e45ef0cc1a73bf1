// The sound effects. One-shots start and end at silence; the tool and engine sounds are loops whose end
// runs straight into their start. Levels are matched so no effect jumps out over another.
#include <cmath>
#include <numbers>

#include "content/sound/SoundIds.h"
#include "content/sound/Sounds.h"
#include "content/sound/Synth.h"

namespace content {

namespace {

using namespace synth;

constexpr float kEffectLevel = 0.16f;   // RMS of the loudest 100 ms
constexpr float kHissLevel = 0.11f;     // noisy loops sound louder at the same RMS
constexpr float kLoopFade = 0.08f;      // seconds blended across a loop's seam
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

Buffer oneShot(float seconds) { return Buffer(size_t(samplesFor(seconds)), 0.0f); }
// A loop is rendered with room for the blend across its seam.
Buffer loopBody(float seconds) { return Buffer(size_t(samplesFor(seconds + kLoopFade)), 0.0f); }

Buffer finishOneShot(Buffer b, float level = kEffectLevel) {
    softenEdges(b, 0.002f, 0.02f);
    matchLevel(b, level);
    return b;
}

Buffer finishLoop(Buffer b, float level) {
    makeSeamlessLoop(b, samplesFor(kLoopFade));
    matchLevel(b, level);
    return b;
}

Buffer click() {
    Buffer b = oneShot(0.06f);
    Noise noise(7);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / kRate;
        const float f = 1500.0f - 9000.0f * t;
        b[i] = std::sin(kTwoPi * f * t) * std::exp(-t / 0.012f) + 0.3f * noise.next() * std::exp(-t / 0.002f);
    }
    return finishOneShot(b);
}

Buffer jingle() {
    Buffer b = oneShot(1.3f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};   // C E G C, rising
    for (int i = 0; i < 4; ++i) {
        addNote(b, {.start = i * 0.11f, .length = 0.5f, .f0 = notes[i], .f1 = notes[i], .wave = Wave::Triangle,
                    .amp = 0.5f, .attack = 0.004f, .release = 0.35f});
        addNote(b, {.start = i * 0.11f, .length = 0.3f, .f0 = notes[i] * 2, .f1 = notes[i] * 2, .amp = 0.15f,
                    .release = 0.25f});
    }
    // the closing chord, with a little shimmer
    for (float f : {523.25f, 659.25f, 783.99f, 1046.5f}) {
        addNote(b, {.start = 0.48f, .length = 0.8f, .f0 = f, .f1 = f, .wave = Wave::Square, .amp = 0.12f,
                    .attack = 0.01f, .release = 0.6f, .vibratoHz = 6, .vibratoDepth = 0.006f});
    }
    return finishOneShot(b);
}

// A small petrol engine: a firing-rate buzz with its harmonics and a puttering beat.
float engineSample(float phase, float puttPhase, Noise& noise) {
    float s = 0;
    for (int h = 1; h <= 6; ++h) s += std::sin(kTwoPi * phase * h) / float(h);
    const float putt = 0.65f + 0.35f * std::sin(kTwoPi * puttPhase);
    return (0.8f * s + 0.15f * noise.next()) * putt;
}

Buffer accelerate() {
    Buffer b = oneShot(1.6f);
    Noise noise(11);
    OnePole tone(1200);
    float phase = 0, putt = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float u = float(i) / float(b.size());
        const float f = 70.0f + 170.0f * (1 - std::exp(-3.0f * u));   // revs climbing, then levelling
        phase += f / kRate;
        putt += f * 0.25f / kRate;
        b[i] = tone.lowpass(engineSample(phase - std::floor(phase), putt - std::floor(putt), noise)) *
               std::min(1.0f, 0.4f + u * 1.5f);
    }
    return finishOneShot(b);
}

Buffer engine() {
    // idle at 72 Hz with an 8 Hz putter: both whole numbers of cycles in the 1 s loop
    Buffer b = loopBody(1.0f);
    Noise noise(13);
    OnePole tone(900);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / kRate;
        const float phase = 72.0f * t, putt = 8.0f * t;
        b[i] = tone.lowpass(engineSample(phase - std::floor(phase), putt - std::floor(putt), noise));
    }
    return finishLoop(b, kEffectLevel);
}

Buffer soap() {
    // squishy bubbles: little upward chirps over a soft lather noise
    Buffer b = loopBody(1.5f);
    Noise noise(17);
    OnePole lather(900);
    for (size_t i = 0; i < b.size(); ++i) b[i] = 0.12f * lather.lowpass(noise.next());
    for (int k = 0; k < 22; ++k) {
        const float f = noise.uniform(300, 700);
        addNote(b, {.start = noise.uniform(0, 1.5f), .length = noise.uniform(0.03f, 0.07f), .f0 = f, .f1 = f * 2.2f,
                    .amp = noise.uniform(0.3f, 0.6f), .attack = 0.004f, .release = 0.02f});
    }
    return finishLoop(b, kEffectLevel);
}

Buffer water() {
    // a shower: broadband rush with a slow swell, and a few drops
    Buffer b = loopBody(2.0f);
    Noise noise(19);
    OnePole low(4500), high(300);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / kRate;
        const float swell = 0.85f + 0.15f * std::sin(kTwoPi * 1.5f * t);
        b[i] = high.highpass(low.lowpass(noise.next())) * swell;
    }
    for (int k = 0; k < 10; ++k) {
        const float f = noise.uniform(900, 1600);
        addNote(b, {.start = noise.uniform(0, 2.0f), .length = 0.04f, .f0 = f, .f1 = f * 1.6f, .amp = 0.25f,
                    .attack = 0.002f, .release = 0.03f});
    }
    return finishLoop(b, kHissLevel);
}

Buffer brush() {
    // scrub, scrub: bristle noise in strokes, three back-and-forths a second
    Buffer b = loopBody(1.0f);
    Noise noise(23);
    OnePole low(6000), high(1500);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / kRate;
        const float stroke = std::pow(std::fabs(std::sin(kTwoPi * 3.0f * t)), 1.5f);
        b[i] = high.highpass(low.lowpass(noise.next())) * (0.2f + 0.8f * stroke);
    }
    return finishLoop(b, kHissLevel);
}

Buffer spray() {
    // a paint can's hiss, with a light flutter
    Buffer b = loopBody(1.5f);
    Noise noise(29);
    OnePole high(3000);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / kRate;
        b[i] = high.highpass(noise.next()) * (0.9f + 0.1f * std::sin(kTwoPi * 10.0f * t));
    }
    return finishLoop(b, kHissLevel);
}

Buffer sticker() {
    // a soft pop, then a sparkle sliding up
    Buffer b = oneShot(0.6f);
    addNote(b, {.start = 0, .length = 0.08f, .f0 = 220, .f1 = 90, .amp = 0.8f, .attack = 0.002f, .release = 0.06f});
    addNote(b, {.start = 0.06f, .length = 0.5f, .f0 = 900, .f1 = 2400, .wave = Wave::Triangle, .amp = 0.35f,
                .attack = 0.01f, .release = 0.3f, .vibratoHz = 18, .vibratoDepth = 0.02f});
    return finishOneShot(b);
}

Buffer chime() {
    // three bell strikes climbing, each with a bell's uneven overtones
    Buffer b = oneShot(1.4f);
    const float notes[] = {1318.5f, 1568.0f, 2093.0f};   // E G C
    for (int n = 0; n < 3; ++n) {
        const int start = samplesFor(n * 0.12f);
        for (size_t i = size_t(start); i < b.size(); ++i) {
            const float t = float(i - size_t(start)) / kRate;
            const float f = notes[n];
            b[i] += 0.5f * std::sin(kTwoPi * f * t) * std::exp(-t / 0.35f) +
                    0.2f * std::sin(kTwoPi * f * 2.76f * t) * std::exp(-t / 0.12f) +
                    0.1f * std::sin(kTwoPi * f * 5.4f * t) * std::exp(-t / 0.05f);
        }
    }
    return finishOneShot(b);
}

Buffer tyre() {
    // whoosh as the wheel spins on, then a clunk as it seats
    Buffer b = oneShot(0.8f);
    Noise noise(31);
    OnePole sweep(300);
    for (size_t i = 0; i < b.size(); ++i) {
        const float u = float(i) / float(b.size());
        sweep.setCutoff(300 + 3000 * std::sin(std::numbers::pi_v<float> * std::min(1.0f, u * 1.6f)));
        b[i] = 0.5f * sweep.lowpass(noise.next()) * std::sin(std::numbers::pi_v<float> * std::min(1.0f, u * 1.6f));
    }
    addNote(b, {.start = 0.52f, .length = 0.25f, .f0 = 110, .f1 = 60, .amp = 0.9f, .attack = 0.002f,
                .release = 0.2f});
    for (int k = 0; k < 5; ++k)
        addNote(b, {.start = 0.1f + k * 0.07f, .length = 0.015f, .f0 = 2500, .f1 = 2000, .wave = Wave::Square,
                    .amp = 0.25f, .attack = 0.001f, .release = 0.01f});
    return finishOneShot(b);
}

Buffer horn() {
    // beep beep: a friendly major third
    Buffer b = oneShot(0.9f);
    for (float start : {0.0f, 0.42f}) {
        for (float f : {392.0f, 493.9f})
            addNote(b, {.start = start, .length = 0.32f, .f0 = f, .f1 = f, .wave = Wave::Square, .amp = 0.4f,
                        .attack = 0.01f, .release = 0.05f});
    }
    return finishOneShot(b);
}

Buffer yawn() {
    // a soft, slow "haaa-aww": a breath that rises, then sinks and fades
    Buffer b = oneShot(1.6f);
    addNote(b, {.start = 0.0f, .length = 0.6f, .f0 = 240.0f, .f1 = 360.0f, .wave = Wave::Triangle, .amp = 0.35f,
                .attack = 0.2f, .release = 0.15f});
    addNote(b, {.start = 0.55f, .length = 0.95f, .f0 = 360.0f, .f1 = 170.0f, .wave = Wave::Triangle, .amp = 0.32f,
                .attack = 0.08f, .release = 0.5f});
    return finishOneShot(b);
}

}  // namespace

std::vector<engine::AudioClipPtr> synthesiseEffects() {
    return {toClip(sound::kClick, click()),     toClip(sound::kJingle, jingle()), toClip(sound::kAccelerate, accelerate()),
            toClip(sound::kEngine, engine()),   toClip(sound::kSoap, soap()),     toClip(sound::kWater, water()),
            toClip(sound::kBrush, brush()),     toClip(sound::kSpray, spray()),   toClip(sound::kSticker, sticker()),
            toClip(sound::kChime, chime()),     toClip(sound::kTyre, tyre()),     toClip(sound::kHorn, horn()),
            toClip(sound::kYawn, yawn())};
}

}  // namespace content
