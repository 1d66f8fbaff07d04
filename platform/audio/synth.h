#pragma once
// A small chiptune synthesiser: oscillators with envelopes, pitch sweeps and
// vibrato, laid out on a timeline and mixed into one clip. Everything is
// deterministic: noise comes from a seeded generator, never from the clock.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace jb::synth {

inline constexpr int kSampleRate = 22050;

enum class Wave { Square, Triangle, Saw, Sine, Noise };

// One sounding note. Noise changes value freq times a second, so its pitch
// sweeps like a tone's.
struct Tone {
    Wave wave = Wave::Square;
    float freq = 440.f;
    float freqEnd = 0.f;  // 0: no sweep; otherwise glides (exponentially) to it
    float duration = 0.1f;
    float volume = 0.4f;
    float duty = 0.5f;  // square only
    float attack = 0.004f;
    float decay = 0.04f;
    float sustain = 0.7f;   // level after the decay, relative to volume
    float release = 0.03f;  // fade at the end, inside duration
    float vibratoHz = 0.f;
    float vibratoSemitones = 0.f;
    std::uint32_t seed = 1;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(int midi);

class ClipBuilder {
public:
    explicit ClipBuilder(std::string name, int sampleRate = kSampleRate);

    // Mixes a tone in starting at `at` seconds; returns its end time.
    float Add(const Tone& tone, float at = 0.f);
    // Notes one after another, each `step` seconds long, from `at`; midi 0 is a rest.
    float Arpeggio(Tone base, const std::vector<int>& midiNotes, float step, float at = 0.f);
    // A short low-passed noise burst with a falling pitch (hits, explosions).
    float NoiseBurst(float duration, float fromHz, float toHz, float volume, float at = 0.f,
                     std::uint32_t seed = 7);

    // Soft-clips the mix into [-1, 1] and hands it over, cut or padded to
    // `frames` when given.
    static constexpr size_t kAsMixed = ~size_t{0};
    ClipPtr Build(size_t frames = kAsMixed);

private:
    void Ensure(size_t frames);
    std::string name_;
    int rate_;
    bool measuring_;
    size_t frames_ = 0;
    std::vector<float> mix_;
};

// While one lives, builders on this thread only lay their clips out: Build
// gives a clip of the right length with silent samples, at no cost.
class MeasureOnly {
public:
    MeasureOnly();
    ~MeasureOnly();
    MeasureOnly(const MeasureOnly&) = delete;
    MeasureOnly& operator=(const MeasureOnly&) = delete;

private:
    bool was_;
};

// A looping music pattern: one row per step, a note (0 rest) per voice.
struct Pattern {
    float bpm = 140.f;
    int stepsPerBeat = 4;
    std::vector<int> lead;
    std::vector<int> bass;
    std::string drums;  // per step: 'k' kick, 's' snare, 'h' hat, '.' nothing
    Wave leadWave = Wave::Square;
    float leadDuty = 0.5f;
};
// Renders the pattern exactly once around, so it loops without a gap.
ClipPtr RenderPattern(const std::string& name, const Pattern& pattern);

}  // namespace jb::synth
