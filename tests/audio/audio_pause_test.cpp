// Pausing a channel holds its clip where it is: a paused channel is not
// playing, its position stands still, and UnPause goes on from there, so a
// one-shot ends as much later as it was held.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/sound_bank.h"

namespace jb {
namespace {

// Exercises pause and resume on SilentAudioOut with a clock the test sets by hand, so seconds of
// playback pass without waiting. The fixture gives the output a clock that reads the member "now",
// then creates one channel holding a music clip. Each test moves "now" between calls and checks
// the playing state and the position. The last test goes through AudioSource on an engine object
// instead of calling the output directly.
struct AudioPauseTest : ::testing::Test {
    double now = 0;
    SilentAudioOut out;
    ClipPtr track = SoundBank::Find(tracks::Music1);
    ChannelId ch = -1;

    void SetUp() override {
        out.setClock([this] { return now; });
        ch = out.CreateChannel();
        out.SetClip(ch, track);
    }
};

TEST_F(AudioPauseTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    // The pause at 1.5 s has to fall inside the clip, or there would be nothing sounding to pause.
    ASSERT_GT(track->length(), 3.f);
    out.Play(ch);
    now = 1.5;
    out.Pause(ch);
    EXPECT_TRUE(out.IsPaused(ch));
    EXPECT_FALSE(out.IsPlaying(ch));
    EXPECT_TRUE(out.PlayingChannels().empty());
    now = 100;  // far past the clip's end
    EXPECT_DOUBLE_EQ(out.PlaybackTime(ch), 1.5);
    out.UnPause(ch);
    EXPECT_FALSE(out.IsPaused(ch));
    EXPECT_TRUE(out.IsPlaying(ch));
    EXPECT_DOUBLE_EQ(out.PlaybackTime(ch), 1.5);
    EXPECT_EQ(out.channel(ch)->plays, 1) << "not started again";
    // The clip resumes at time 100 with 1.5 s already played, so length - 1.5 remains. A 4 s clip
    // would end at 102.5, and the checks 0.01 s either side bracket that moment.
    const double end = 100 + track->length() - 1.5;
    now = end - 0.01;
    EXPECT_TRUE(out.IsPlaying(ch));
    now = end + 0.01;
    EXPECT_FALSE(out.IsPlaying(ch)) << "the held time did not count against the clip";
}

TEST_F(AudioPauseTest, OnlyASoundingClipPauses) {
    out.Pause(ch);  // never played
    EXPECT_FALSE(out.IsPaused(ch));
    out.Play(ch);
    out.Stop(ch);
    out.Pause(ch);
    EXPECT_FALSE(out.IsPaused(ch));
    out.Play(ch);
    // No call is made at the moment the clip ends, so Pause itself has to find from the clock that
    // the clip is over.
    now = track->length() + 1;  // ended by itself
    out.Pause(ch);
    EXPECT_FALSE(out.IsPaused(ch));
    out.UnPause(ch);
    EXPECT_FALSE(out.IsPlaying(ch)) << "UnPause does not bring an ended clip back";
    out.Pause(-1);
    out.UnPause(99);  // no such channels: nothing happens
}

TEST_F(AudioPauseTest, PlayAndStopEndAPause) {
    out.Play(ch);
    now = 2;
    out.Pause(ch);
    now = 3;
    out.Play(ch);
    EXPECT_FALSE(out.IsPaused(ch));
    EXPECT_TRUE(out.IsPlaying(ch));
    EXPECT_DOUBLE_EQ(out.PlaybackTime(ch), 0) << "Play starts from the start";
    // This pause comes right after the restart, so Stop is tested on a channel that is really
    // paused.
    out.Pause(ch);
    out.Stop(ch);
    EXPECT_FALSE(out.IsPaused(ch));
    out.UnPause(ch);
    EXPECT_FALSE(out.IsPlaying(ch));
}

TEST_F(AudioPauseTest, LoopingPositionWraps) {
    out.SetLoop(ch, true);
    out.Play(ch);
    // Half a second past one full length is position 0.5 of the second pass. The position must
    // stay there through the 10 s pause that follows.
    now = track->length() + 0.5;
    EXPECT_NEAR(out.PlaybackTime(ch), 0.5, 1e-6);
    out.Pause(ch);
    now += 10;
    EXPECT_NEAR(out.PlaybackTime(ch), 0.5, 1e-6);
}

TEST(AudioSourcePause, SourceIsNotPlayingWhilePaused) {
    Engine engine;
    double now = 0;
    engine.setService<AudioOut>(std::make_unique<SilentAudioOut>()).setClock([&] { return now; });
    GameObject& go = engine.CreateObject("Music");
    AudioSource& source = engine.AddComponent<AudioSource>(go);
    engine.Activate(go);
    source.setClip(SoundBank::Find(tracks::Music2));
    EXPECT_FALSE(source.isPaused());
    source.Play();
    now = 1;
    source.Pause();
    EXPECT_TRUE(source.isPaused());
    EXPECT_FALSE(source.isPlaying());
    // The source is held from 1 to 4, and those 3 s must not count, so the position is still 1
    // after UnPause.
    now = 4;
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.playbackTime(), 1);
}

}  // namespace
}  // namespace jb
