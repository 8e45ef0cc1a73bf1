// The headless sound output: nothing is heard, but a sound reports "playing" for its clip's length.
#include "platform/headless/SilentAudio.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SoundSource.h"

namespace {

using namespace engine;

TEST(SilentAudio, ASoundPlaysForItsClipsLengthOnTheFrameClock) {
    headless::SilentAudio audio;
    auto clip = std::make_shared<AudioClip>();
    clip->id = "chime";
    clip->sampleRate = 1000;
    clip->samples.assign(500, 0);   // 0.5 s
    audio.addClip(clip);
    Engine e;
    e.setAudio(&audio);
    e.scenes().add("A", [](Scene& s) { s.createRoot("Bell").addComponent<SoundSource>().clip = "chime"; });
    e.startScene("A");
    SoundSource& bell = *e.find("Bell")->getComponent<SoundSource>();

    bell.play();
    int framesPlaying = 0;
    for (int i = 0; i < 60 && bell.isPlaying(); ++i, ++framesPlaying) e.step(0.05f);
    EXPECT_EQ(framesPlaying, 10);
    EXPECT_EQ(audio.playCount("chime"), 1);

    // Playing again starts from the beginning; stop ends it at once.
    bell.play();
    e.step(0.4f);
    bell.play();
    e.step(0.4f);
    EXPECT_TRUE(bell.isPlaying());
    bell.stop();
    EXPECT_FALSE(bell.isPlaying());

    // A loop plays until stopped.
    bell.loop = true;
    bell.play();
    for (int i = 0; i < 100; ++i) e.step(0.1f);
    EXPECT_TRUE(bell.isPlaying());
}

TEST(SilentAudio, AClipThatWasNeverAddedStillPlaysForTheStandInLength) {
    headless::SilentAudio audio;
    audio.unknownClipLength = 0.3f;
    const int voice = audio.play("missing", false, 1);
    audio.advance(0.25f);
    EXPECT_TRUE(audio.isPlaying(voice));
    audio.advance(0.1f);
    EXPECT_FALSE(audio.isPlaying(voice));
}

}  // namespace
