// The SDL2_mixer backend on SDL's dummy driver: the resampled clip gets to a
// device channel and the device reports it playing; a pause holds the device
// channel too.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/sdl_audio_out.h"
#include "platform/audio/sound_bank.h"

namespace jb {
namespace {

TEST(AudioSdlTest, PlaysLoopsAndStopsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto out = SdlAudioOut::Open();
    if (!out) GTEST_SKIP() << "no SDL audio";
    ChannelId music = out->CreateChannel();
    out->SetClip(music, SoundBank::Find(tracks::Music1));
    out->SetLoop(music, true);
    out->SetGroup(music, Mixer::Music);
    out->SetPitch(music, 1.5f);
    out->Play(music);
    EXPECT_TRUE(out->IsPlaying(music));
    EXPECT_TRUE(out->SetFloat(Mixer::Music, "volume", -80));
    EXPECT_FLOAT_EQ(out->EffectiveGain(music), 0);
    out->Stop(music);
    EXPECT_FALSE(out->IsPlaying(music));
    ChannelId fx = out->CreateChannel();
    EXPECT_NE(fx, music);
    out->DestroyChannel(music);
    EXPECT_EQ(out->CreateChannel(), music) << "freed channels are reused";
}

TEST(AudioSdlTest, PauseHoldsTheDeviceChannel) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto out = SdlAudioOut::Open();
    if (!out) GTEST_SKIP() << "no SDL audio";
    ChannelId music = out->CreateChannel();
    out->SetClip(music, SoundBank::Find(tracks::Music1));
    out->Play(music);
    out->Pause(music);
    // The device still counts a paused channel as playing; we do not.
    EXPECT_NE(Mix_Paused(music), 0);
    EXPECT_NE(Mix_Playing(music), 0);
    EXPECT_FALSE(out->IsPlaying(music));
    out->UnPause(music);
    EXPECT_EQ(Mix_Paused(music), 0);
    EXPECT_TRUE(out->IsPlaying(music));
    out->Pause(music);
    out->Play(music);  // a new start is not held by the old pause
    EXPECT_EQ(Mix_Paused(music), 0);
    EXPECT_TRUE(out->IsPlaying(music));
    out->Pause(music);
    out->Stop(music);
    EXPECT_EQ(Mix_Playing(music), 0);
    EXPECT_FALSE(out->IsPaused(music));
}

}  // namespace
}  // namespace jb
