// The synthesised sound bank: a sound for every cue, loops for the music.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/audio/sound_bank.h"
#include "platform/audio/synth.h"
#include "vocabulary/sound_cues.h"

namespace jb {
namespace {

TEST(SoundBankTest, EveryCueAndTrackHasAnAudibleClipOfItsOwn) {
    std::set<std::vector<float>> distinct;
    for (std::string_view name : SoundBank::Names()) {
        ClipPtr clip = SoundBank::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 10.f) << name;
        float peak = 0;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.05f) << name << " is near silent";
        EXPECT_LE(peak, 1.f) << name;
        distinct.insert(clip->samples);
    }
    EXPECT_EQ(distinct.size(), SoundBank::Names().size()) << "two names share one sound";
    EXPECT_EQ(SoundBank::Find("NoSuchSound"), nullptr);
}

TEST(SoundBankTest, RenderingIsDeterministicAndCached) {
    EXPECT_EQ(SoundBank::Find(cues::miniExplosion), SoundBank::Find(cues::miniExplosion));
    synth::ClipBuilder a("a"), b("b");
    a.NoiseBurst(0.2f, 3000, 200, 0.5f, 0, 42);
    b.NoiseBurst(0.2f, 3000, 200, 0.5f, 0, 42);
    EXPECT_EQ(a.Build()->samples, b.Build()->samples);
}

TEST(SoundBankTest, MusicLoopsLastWholeBeats) {
    for (const char* track :
         {tracks::Music1, tracks::Music2, tracks::Music3, tracks::Music4, tracks::BonusMode}) {
        ClipPtr clip = SoundBank::Find(track);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length(), 2.f) << track;
    }
    synth::Pattern p;
    p.bpm = 120;
    p.lead = {60, 0, 0, 0, 62, 0, 0, 0};  // two beats at 120 bpm: one second exactly
    EXPECT_EQ(synth::RenderPattern("p", p)->samples.size(),
              static_cast<size_t>(synth::kSampleRate));
}

}  // namespace
}  // namespace jb
