// The synthesised sound bank: a sound for every cue, loops for the music.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "platform/audio/sound_bank.h"
#include "platform/audio/synth.h"
#include "vocabulary/sound_cues.h"

namespace jb {
namespace {

// Checks the sound bank, the clip builder and the pattern renderer through the samples they
// produce. Names are looked up to get shared clips, which must be finite, audible, distinct and
// the same object on each lookup. The later tests cover length: a clip can know how many frames it
// has before any sample exists, and rendering, which happens on first access to the samples, must
// agree with that number.
TEST(SoundBankTest, EveryCueAndTrackHasAnAudibleClipOfItsOwn) {
    std::set<std::vector<float>> distinct;
    for (std::string_view name : SoundBank::Names()) {
        ClipPtr clip = SoundBank::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 10.f) << name;
        float peak = 0;
        for (float s : clip->samples()) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.05f) << name << " is near silent";
        EXPECT_LE(peak, 1.f) << name;
        distinct.insert(clip->samples());
    }
    EXPECT_EQ(distinct.size(), SoundBank::Names().size()) << "two names share one sound";
    EXPECT_EQ(SoundBank::Find("NoSuchSound"), nullptr);
}

TEST(SoundBankTest, RenderingIsDeterministicAndCached) {
    // This compares pointers, so the second lookup must return the very clip of the first, not an
    // equal copy.
    EXPECT_EQ(SoundBank::Find(cues::miniExplosion), SoundBank::Find(cues::miniExplosion));
    synth::ClipBuilder a("a"), b("b");
    a.NoiseBurst(0.2f, 3000, 200, 0.5f, 0, 42);
    b.NoiseBurst(0.2f, 3000, 200, 0.5f, 0, 42);
    EXPECT_EQ(a.Build()->samples(), b.Build()->samples());
}

TEST(SoundBankTest, MusicLoopsLastWholeBeats) {
    for (const char* track :
         {tracks::Music1, tracks::Music2, tracks::Music3, tracks::Music4, tracks::BonusMode}) {
        ClipPtr clip = SoundBank::Find(track);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length(), 2.f) << track;
    }
    // Eight lead entries make two beats, so an entry is a quarter of a beat. At 120 bpm a beat
    // lasts 0.5 s, giving 1 s, or exactly kSampleRate samples.
    synth::Pattern p;
    p.bpm = 120;
    p.lead = {60, 0, 0, 0, 62, 0, 0, 0};  // two beats at 120 bpm: one second exactly
    EXPECT_EQ(synth::RenderPattern("p", p)->samples().size(),
              static_cast<size_t>(synth::kSampleRate));
}

// Clips are laid out without rendering, for their length; the layout must
// come to exactly what rendering makes, with every kind of note in it.
TEST(SoundBankTest, LayingOutGivesTheRenderedLength) {
    // One lambda serves both the measured and the rendered clip, so the two cannot drift apart in
    // what they compose.
    auto compose = [] {
        synth::ClipBuilder b("x");
        float end = b.Arpeggio(synth::Tone{}, {60, 0, 64, 67}, 0.07f, 0.01f);
        b.Add(synth::Tone{}, end);
        b.NoiseBurst(0.33f, 9000, 1500, 0.4f, 0.2f, 5);
        return b.Build();
    };
    synth::Pattern p;
    p.bpm = 133;
    p.lead = {72, 0, 0, 76, 0, 79};
    p.drums = "k.s.h.k";  // tails past the end are cut
    ClipPtr laidOut, patternLaidOut;
    {
        // Measuring lasts as long as this guard lives. The inner block ends it before the
        // comparisons below, where the same clips are built again and really rendered.
        synth::MeasureOnly measure;
        laidOut = compose();
        patternLaidOut = synth::RenderPattern("p", p);
    }
    EXPECT_EQ(laidOut->frames(), compose()->samples().size());
    EXPECT_EQ(patternLaidOut->frames(), synth::RenderPattern("p", p)->samples().size());
    EXPECT_GT(laidOut->frames(), 0u);
}

TEST(SoundBankTest, AClipRendersOnceWhenFirstListenedTo) {
    // The counter is atomic because whichever thread asks first runs the renderer.
    std::atomic<int> renders = 0;
    AudioClip clip("c", 100, 50, [&] {
        ++renders;
        return std::vector<float>(50, 0.5f);
    });
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_FALSE(clip.rendered());
    EXPECT_EQ(renders, 0) << "knowing the length renders nothing";
    // Both threads may ask for the samples at the same moment. One of them renders while both must
    // see the full 50 values, and the join comes before the count is read.
    std::thread other([&] { EXPECT_EQ(clip.samples().size(), 50u); });
    EXPECT_EQ(clip.samples()[49], 0.5f);
    other.join();
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(clip.rendered());
}

}  // namespace
}  // namespace jb
