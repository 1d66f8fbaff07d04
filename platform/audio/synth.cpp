/*
 * Mixes tones, noise bursts and step patterns into mono float clips. Add does the sound work;
 * Arpeggio, NoiseBurst and RenderPattern only choose tones and start times for it, and Build ends
 * a mix by limiting it and fixing its length. A ClipBuilder made while a MeasureOnly is alive on
 * the same thread goes through the same calls but only tracks the end, so its clip has a length
 * and no samples.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace jb::synth {
namespace {

constexpr float kPi = 3.14159265358979f;
thread_local bool measuring = false;

// xorshift32: tiny, seeded, identical everywhere.
struct Noise {
    std::uint32_t s;
    // A state of 0 would stay 0 through each shift and xor, so that seed is replaced.
    explicit Noise(std::uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.f - 1.f;
    }
};

// Attack, decay and sustain set the level, and release then scales it down to 0 at the end. For a
// 0.2 s NoiseBurst, 0.035 s before the end is halfway through the 0.07 s release, so the level is
// 0.25 * 0.5 = 0.125.
float Envelope(const Tone& t, float time) {
    float level;
    if (time < t.attack)
        level = t.attack > 0 ? time / t.attack : 1.f;
    else if (time < t.attack + t.decay)
        level = 1.f - (1.f - t.sustain) * (time - t.attack) / t.decay;
    else
        level = t.sustain;
    float untilEnd = t.duration - time;
    if (t.release > 0 && untilEnd < t.release) level *= std::max(0.f, untilEnd / t.release);
    return level;
}

}  // namespace

float NoteHz(int midi) {
    // Note 69 is 440 Hz and 12 notes double it, so 57 gives 220 Hz.
    return 440.f * std::pow(2.f, (midi - 69) / 12.f);
}

MeasureOnly::MeasureOnly() : was_(measuring) {
    measuring = true;
}
MeasureOnly::~MeasureOnly() {
    // Restores the earlier value rather than false, so nested scopes work.
    measuring = was_;
}

ClipBuilder::ClipBuilder(std::string name, int sampleRate)
    : name_(std::move(name)), rate_(sampleRate), measuring_(measuring) {}

void ClipBuilder::Ensure(size_t frames) {
    frames_ = std::max(frames_, frames);
    if (!measuring_ && mix_.size() < frames) mix_.resize(frames, 0.f);
}

float ClipBuilder::Add(const Tone& t, float at) {
    size_t start = static_cast<size_t>(std::max(0.f, at) * rate_);
    size_t frames = static_cast<size_t>(t.duration * rate_);
    Ensure(start + frames);
    // Returns the same end time as a full render, so recipes that chain sounds measure the same
    // length.
    if (measuring_) return at + t.duration;
    Noise noise(t.seed);
    float held = noise.Next();
    double phase = 0;
    float lowpassed = 0;
    for (size_t i = 0; i < frames; ++i) {
        float time = static_cast<float>(i) / rate_;
        float u = t.duration > 0 ? time / t.duration : 0.f;
        float f = t.freqEnd > 0 ? t.freq * std::pow(t.freqEnd / t.freq, u) : t.freq;
        if (t.vibratoHz > 0)
            f *= std::pow(2.f, t.vibratoSemitones / 12.f * std::sin(2 * kPi * t.vibratoHz * time));
        double prev = phase;
        // Adding up the phase keeps the wave continuous while f changes; the next line brings it
        // back to 0 up to 1.
        phase += f / rate_;
        phase -= std::floor(phase);
        float p = static_cast<float>(phase);
        float s = 0;
        switch (t.wave) {
            case Wave::Square:
                s = p < t.duty ? 1.f : -1.f;
                break;
            case Wave::Triangle:
                s = 4.f * std::abs(p - 0.5f) - 1.f;
                break;
            case Wave::Saw:
                s = 2.f * p - 1.f;
                break;
            case Wave::Sine:
                s = std::sin(2 * kPi * p);
                break;
            case Wave::Noise:
                // A falling phase means it has wrapped, so f sets how often the value changes:
                // 2205 Hz at 44100 samples a second gives one every 20.
                if (phase < prev) held = noise.Next();  // one new value per period
                // A touch of smoothing keeps noise from sounding like pure hiss.
                lowpassed += 0.5f * (held - lowpassed);
                s = lowpassed;
                break;
        }
        mix_[start + i] += s * t.volume * Envelope(t, time);
    }
    return at + t.duration;
}

float ClipBuilder::Arpeggio(Tone base, const std::vector<int>& midiNotes, float step, float at) {
    float time = at;
    for (int note : midiNotes) {
        if (note > 0) {
            base.freq = NoteHz(note);
            base.duration = step;
            Add(base, time);
        }
        // Rests advance the time too, so the returned end counts them.
        time += step;
    }
    return time;
}

float ClipBuilder::NoiseBurst(float duration, float fromHz, float toHz, float volume, float at,
                              std::uint32_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.freq = fromHz;
    t.freqEnd = toHz;
    t.duration = duration;
    t.volume = volume;
    t.attack = 0.002f;
    t.decay = duration * 0.6f;
    t.sustain = 0.25f;
    t.release = duration * 0.35f;
    t.seed = seed;
    return Add(t, at);
}

ClipPtr ClipBuilder::Build(size_t frames) {
    if (frames == kAsMixed) frames = frames_;
    frames_ = 0;
    if (measuring_) return std::make_shared<AudioClip>(name_, rate_, frames, nullptr);
    std::vector<float> samples = std::move(mix_);
    mix_.clear();
    // Overlapping tones can add up past 1; tanh bends them back, 1.5 to about 0.905, without a
    // hard clip.
    for (float& s : samples) s = std::tanh(s);
    samples.resize(frames, 0.f);
    return std::make_shared<AudioClip>(name_, rate_, std::move(samples));
}

ClipPtr RenderPattern(const std::string& name, const Pattern& p) {
    ClipBuilder b(name);
    // At 120 bpm with 4 steps per beat a step is 0.125 s.
    const float step = 60.f / p.bpm / p.stepsPerBeat;
    size_t steps = std::max({p.lead.size(), p.bass.size(), p.drums.size()});
    Tone lead;
    lead.wave = p.leadWave;
    lead.duty = p.leadDuty;
    lead.volume = 0.22f;
    lead.sustain = 0.6f;
    lead.vibratoHz = 6.f;
    lead.vibratoSemitones = 0.08f;
    Tone bass;
    bass.wave = Wave::Triangle;
    bass.volume = 0.35f;
    bass.sustain = 0.8f;
    for (size_t i = 0; i < steps; ++i) {
        float at = i * step;
        // A note holds until the next one, so repeated zeros after a note extend it.
        auto hold = [&](const std::vector<int>& v) {
            // At most four steps: a note followed by five zeros sounds for four and is then
            // silent.
            size_t n = 1;
            while (i + n < v.size() && v[i + n] == 0 && n < 4) ++n;
            return n * step;
        };
        if (i < p.lead.size() && p.lead[i] > 0) {
            lead.freq = NoteHz(p.lead[i]);
            lead.duration = hold(p.lead) * 0.95f;
            b.Add(lead, at);
        }
        if (i < p.bass.size() && p.bass[i] > 0) {
            bass.freq = NoteHz(p.bass[i]);
            bass.duration = hold(p.bass) * 0.9f;
            b.Add(bass, at);
        }
        char d = i < p.drums.size() ? p.drums[i] : '.';
        if (d == 'k') {
            Tone kick;
            kick.wave = Wave::Sine;
            kick.freq = 150.f;
            kick.freqEnd = 45.f;
            kick.duration = 0.12f;
            kick.volume = 0.5f;
            kick.sustain = 0.3f;
            b.Add(kick, at);
        } else if (d == 's') {
            // The step index goes into the seed, so hits differ from each other but repeat exactly
            // on each render.
            b.NoiseBurst(0.12f, 6000.f, 3000.f, 0.25f, at, 11 + static_cast<std::uint32_t>(i));
        } else if (d == 'h') {
            b.NoiseBurst(0.04f, 12000.f, 11000.f, 0.1f, at, 23 + static_cast<std::uint32_t>(i));
        }
    }
    // Exactly the pattern's length: tails past the end are cut, so the loop stays in time.
    return b.Build(static_cast<size_t>(steps * step * kSampleRate));
}

}  // namespace jb::synth
