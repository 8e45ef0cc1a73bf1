/*
 * Builds sounds in float buffers that the caller owns. addNote mixes notes in by addition, so
 * overlapping notes sum, and the finishing steps then reshape the same buffer in place. matchLevel
 * takes its gain from loudness, and toClip comes last because it rounds to 16 bits. No state is
 * kept between calls.
 */
#include "content/sound/Synth.h"

#include <algorithm>

namespace content::synth {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}

float wave(Wave w, float phase) {
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Starts at its trough, unlike the other waves, which start at 0: phase 0 gives -1,
            // 0.25 gives 0 and 0.5 gives 1.
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Square:
            // three odd harmonics: bright but not harsh
            return (std::sin(kTwoPi * phase) + std::sin(3 * kTwoPi * phase) / 3 + std::sin(5 * kTwoPi * phase) / 5) *
                   0.85f;
        case Wave::Saw:
            return (std::sin(kTwoPi * phase) - std::sin(2 * kTwoPi * phase) / 2 + std::sin(3 * kTwoPi * phase) / 3 -
                    std::sin(4 * kTwoPi * phase) / 4) *
                   0.6f;
    }
    return 0;
}

void addNote(Buffer& out, const Note& n, bool wrap) {
    const int first = samplesFor(n.start);
    const int count = samplesFor(n.length);
    const int size = int(out.size());
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (wrap) {
            at %= size;
        } else if (at >= size) {
            // Without wrap, whatever runs past the end is cut off, release included.
            break;
        }
        const float t = float(i) / kRate;
        const float u = float(i) / float(count);
        float f = n.f0 + (n.f1 - n.f0) * u;
        if (n.vibratoHz > 0) f *= 1.0f + n.vibratoDepth * std::sin(kTwoPi * n.vibratoHz * t);
        float env = std::min(1.0f, t / n.attack);
        const float untilEnd = n.length - t;
        // With a length of 0.1 and a release of 0.05, t = 0.075 leaves 0.025, so the envelope is
        // halved. Multiplying keeps the attack in force where the two overlap.
        if (untilEnd < n.release) env *= untilEnd / n.release;
        out[at] += n.amp * env * wave(n.wave, phase);
        // Phase is summed step by step from the current frequency, so a glide or vibrato bends the
        // pitch without a jump in the waveform.
        phase += f / kRate;
        // Keeps the phase in 0..1, the range the triangle formula needs.
        phase -= std::floor(phase);
    }
}

void makeSeamlessLoop(Buffer& b, int fade) {
    const int n = int(b.size()) - fade;
    for (int i = 0; i < fade; ++i) {
        const float t = float(i) / float(fade);
        // For 1000 samples and a fade of 100, b[0] becomes the old b[900], which followed b[899],
        // the new last sample. By the end of the fade the original start has taken over.
        b[i] = b[i] * t + b[n + i] * (1.0f - t);
    }
    b.resize(n);
}

void softenEdges(Buffer& b, float fadeIn, float fadeOut) {
    const int in = std::min(int(b.size()), samplesFor(fadeIn));
    const int out = std::min(int(b.size()), samplesFor(fadeOut));
    for (int i = 0; i < in; ++i) b[i] *= float(i) / float(in);
    for (int i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / float(out);
}

float loudness(const Buffer& b) {
    const int window = std::min(int(b.size()), samplesFor(0.1f));
    if (window == 0) return 0;
    double sum = 0, best = 0;
    for (int i = 0; i < int(b.size()); ++i) {
        sum += double(b[i]) * b[i];
        // Drops the sample that left the window, so one pass is enough however long the buffer is.
        if (i >= window) sum -= double(b[i - window]) * b[i - window];
        if (i >= window - 1) best = std::max(best, sum);
    }
    return float(std::sqrt(std::max(0.0, best) / window));
}

void matchLevel(Buffer& b, float targetRms, float peakLimit) {
    float peak = 0;
    for (float x : b) peak = std::max(peak, std::fabs(x));
    const float rms = loudness(b);
    // An empty or silent buffer stays as it is; the gain below would divide by zero.
    if (peak <= 0 || rms <= 0) return;
    // The smaller gain wins. With an RMS of 0.1, a target of 0.2, a peak of 0.6 and a limit of
    // 0.89, it is about 1.48 rather than 2, so the clip ends up quieter than asked.
    const float gain = std::min(targetRms / rms, peakLimit / peak);
    for (float& x : b) x *= gain;
}

engine::AudioClipPtr toClip(const std::string& id, const Buffer& b, bool music) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->id = id;
    clip->sampleRate = kRate;
    clip->channels = 1;
    clip->music = music;
    clip->samples.resize(b.size());
    // Clamping comes first because mixed notes can pass 1, which would not fit in 16 bits.
    for (size_t i = 0; i < b.size(); ++i)
        clip->samples[i] = int16_t(std::lround(std::clamp(b[i], -1.0f, 1.0f) * 32767.0f));
    return clip;
}

}  // namespace content::synth
