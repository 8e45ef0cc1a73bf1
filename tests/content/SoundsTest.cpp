// The synthesised sounds: all there, loops without a click at the seam, levels that sit together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/sound/SoundIds.h"
#include "content/sound/Sounds.h"

namespace {

// Synthesises the clips on the first call and keeps them for later ones; each call returns a copy
// of the map. If an id came up twice the later clip would replace the earlier one here, which is
// why the uniqueness test works on the raw list.
std::map<std::string, engine::AudioClipPtr> clipsById() {
    static const auto clips = [] {
        std::map<std::string, engine::AudioClipPtr> m;
        for (auto& c : content::synthesiseSounds()) m[c->id] = c;
        return m;
    }();
    return clips;
}

// RMS of the loudest 100 ms, in dB below full scale.
double loudnessDb(const engine::AudioClip& c) {
    // A tenth of the sample rate is 100 ms of samples; a shorter clip is measured over its whole
    // length.
    const size_t window = std::min(c.samples.size(), size_t(c.sampleRate / 10));
    double sum = 0, best = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        sum += double(c.samples[i]) * c.samples[i];
        // Keeps a running sum of squares by removing the sample that has just left the window.
        // With a window of 3, reaching sample 3 removes sample 0 and leaves 1 to 3.
        if (i >= window) sum -= double(c.samples[i - window]) * c.samples[i - window];
        best = std::max(best, sum);
    }
    // A steady level of 16384 gives half of full scale, about -6 dB.
    return 20 * std::log10(std::sqrt(best / window) / 32768.0);
}

bool isLoop(const std::string& id) {
    return std::count(content::sound::kLoopClips.begin(), content::sound::kLoopClips.end(), id) > 0;
}

TEST(Sounds, EveryClipIsSynthesisedOnceWithItsId) {
    const auto all = content::synthesiseSounds();
    std::set<std::string> ids;
    for (const auto& c : all) {
        EXPECT_TRUE(ids.insert(c->id).second) << "twice: " << c->id;
        EXPECT_EQ(c->music, c->id == content::sound::kMusic) << c->id;
        EXPECT_EQ(c->channels, 1);
        EXPECT_GT(c->lengthSeconds(), 0.04f) << c->id;
        EXPECT_LT(c->lengthSeconds(), 20.0f) << c->id;
    }
    // Comparing whole sets catches a missing clip as well as one that isn't listed.
    EXPECT_EQ(ids, std::set<std::string>(content::sound::kAllClips.begin(), content::sound::kAllClips.end()));
}

TEST(Sounds, LoopsWrapWithoutAClickAndOneShotsStartAndEndInSilence) {
    for (const auto& [id, clip] : clipsById()) {
        SCOPED_TRACE(id);
        const auto& s = clip->samples;
        if (isLoop(id)) {
            // the jump from the last sample back to the first is no bigger than the clip's own steps
            std::vector<int> steps;
            for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
            // Finds the 99th percentile step without a full sort: of 1000 steps, the one at index
            // 990. A few extreme steps thus can't excuse a bad seam.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const int typical = steps[steps.size() * 99 / 100];
            // The floor of 200 keeps quiet loops with tiny steps from failing over a small jump.
            EXPECT_LE(std::abs(s.front() - s.back()), std::max(typical, 200));
        } else {
            EXPECT_LT(std::abs(s.front()), 300);
            EXPECT_LT(std::abs(s.back()), 300);
        }
    }
}

TEST(Sounds, LevelsAreBalancedAndNothingClips) {
    std::vector<double> effects;
    for (const auto& [id, clip] : clipsById()) {
        SCOPED_TRACE(id);
        int peak = 0;
        for (int16_t v : clip->samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32000);
        const double db = loudnessDb(*clip);
        EXPECT_GT(db, -26.0);
        EXPECT_LT(db, -12.0);
        if (!clip->music) effects.push_back(db);
    }
    std::sort(effects.begin(), effects.end());
    // the music sits under the effects
    EXPECT_LT(loudnessDb(*clipsById().at(content::sound::kMusic)), effects[effects.size() / 2]);
}

}  // namespace
