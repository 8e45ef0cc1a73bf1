// The game's sounds are made after the first frame, or at once when a sound is played before it.
#include <gtest/gtest.h>

#include "app/SoundsOnFirstUse.h"
#include "content/sound/SoundIds.h"
#include "platform/headless/SilentAudio.h"

namespace {

TEST(SoundsOnFirstUse, MadeAfterTheFirstFrameOrWhenASoundIsPlayedFirst) {
    headless::SilentAudio out;
    app::SoundsOnFirstUse waiting(out);
    EXPECT_FALSE(out.hasClip(content::sound::kMusic));
    waiting.afterFrame();
    for (const char* id : content::sound::kAllClips) EXPECT_TRUE(out.hasClip(id)) << id;

    headless::SilentAudio early;
    app::SoundsOnFirstUse playedFirst(early);
    EXPECT_GE(playedFirst.play(content::sound::kMusic, true, 1), 0);
    EXPECT_EQ(early.playCount(content::sound::kMusic), 1);
}

}  // namespace
