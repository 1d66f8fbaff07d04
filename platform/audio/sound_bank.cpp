/*
 * Builds each sound effect and music track from code and hands it out by name. Recipes() maps a
 * name to a function that lays tones and noise on a ClipBuilder, or passes a step pattern to
 * RenderPattern. Find runs a recipe once in measuring mode to learn the clip's length, then caches
 * a clip whose callback runs the same recipe again to make the samples. Both runs must therefore
 * give the same length, which holds as long as recipes use fixed numbers and seeds.
 */
#include "platform/audio/sound_bank.h"

#include <functional>
#include <map>
#include <string>

#include "platform/audio/synth.h"
#include "vocabulary/sound_cues.h"

namespace jb {
namespace {

using namespace synth;
using Recipe = std::function<ClipPtr()>;

// Sets the fields that recipes vary and leaves the rest at Tone's defaults. A freqEnd of 0 means a
// steady pitch. Sq(0, 0, 0, ...) is a template for Arpeggio, which fills in the frequency and
// duration of each note.
Tone Sq(float freq, float freqEnd, float dur, float vol = 0.35f, float duty = 0.5f) {
    Tone t;
    t.freq = freq;
    t.freqEnd = freqEnd;
    t.duration = dur;
    t.volume = vol;
    t.duty = duty;
    return t;
}

Tone With(Tone t, Wave w) {
    t.wave = w;
    return t;
}

// Major-chord rise used by the level-up family; `root` sets how high it sits.
ClipPtr LevelUpJingle(const char* name, int root, int length) {
    // length must be 1 to 7, the size of steps. With root 60 and length 4 the run is 60, 64, 67,
    // 72 and takes 0.28 s; the top note then sounds again for 0.3 s, and the triangle, an octave
    // below the root, is given 0.58 s to last under both.
    ClipBuilder b(name);
    std::vector<int> notes;
    const int steps[] = {0, 4, 7, 12, 16, 19, 24};
    for (int i = 0; i < length; ++i) notes.push_back(root + steps[i]);
    float end = b.Arpeggio(Sq(0, 0, 0, 0.3f, 0.25f), notes, 0.07f);
    Tone last = Sq(NoteHz(notes.back()), 0, 0.3f, 0.3f, 0.25f);
    last.vibratoHz = 7;
    last.vibratoSemitones = 0.15f;
    b.Add(last, end);
    b.Add(With(Sq(NoteHz(root - 12), 0, end + 0.3f, 0.3f), Wave::Triangle));
    return b.Build();
}

// The table is built once, on the first call, and later calls share it. std::less<> lets Find look
// up a string_view without making a string. Each recipe names its clip with its own key, so the
// two have to change together.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes = {
        // Motor: a rising whoosh for the jump, a blip for the small hop, a
        // soft rushing noise for the glide, a sharp swoosh for the dash.
        {cues::Jump,
         [] {
             ClipBuilder b(cues::Jump);
             b.Add(Sq(180, 620, 0.18f, 0.3f, 0.25f));
             b.NoiseBurst(0.2f, 2000, 6000, 0.12f);
             return b.Build();
         }},
        {cues::miniJump,
         [] {
             ClipBuilder b(cues::miniJump);
             b.Add(Sq(520, 880, 0.07f, 0.3f, 0.125f));
             return b.Build();
         }},
        {cues::Push,
         [] {
             ClipBuilder b(cues::Push);
             // The last argument is the noise seed: a fixed one makes every render of the clip
             // identical, and different ones keep bursts from sharing the same random values.
             b.NoiseBurst(0.35f, 1200, 2500, 0.3f, 0, 3);
             return b.Build();
         }},
        {cues::Dash,
         [] {
             ClipBuilder b(cues::Dash);
             b.NoiseBurst(0.22f, 9000, 1500, 0.4f, 0, 5);
             b.Add(With(Sq(900, 300, 0.15f, 0.2f), Wave::Saw));
             return b.Build();
         }},
        // Damage and healing: a low buzz down, a warm rise up.
        {cues::PlayerHurt,
         [] {
             ClipBuilder b(cues::PlayerHurt);
             Tone t = With(Sq(220, 90, 0.28f, 0.4f), Wave::Saw);
             t.vibratoHz = 30;
             t.vibratoSemitones = 1.f;
             b.Add(t);
             b.NoiseBurst(0.1f, 3000, 800, 0.2f);
             return b.Build();
         }},
        {cues::PlayerHealth,
         [] {
             ClipBuilder b(cues::PlayerHealth);
             b.Arpeggio(With(Sq(0, 0, 0, 0.35f), Wave::Triangle), {72, 76, 79, 84}, 0.06f);
             return b.Build();
         }},
        // Empty gun: a dry double click.
        {cues::NoBullets,
         [] {
             ClipBuilder b(cues::NoBullets);
             b.NoiseBurst(0.025f, 8000, 4000, 0.4f, 0.f, 9);
             b.NoiseBurst(0.025f, 7000, 3500, 0.35f, 0.08f, 10);
             b.Add(Sq(150, 140, 0.04f, 0.2f, 0.1f), 0.08f);
             return b.Build();
         }},
        // Run manager: a bright tick per score step; an upbeat resume chime.
        {cues::increaseScore,
         [] {
             ClipBuilder b(cues::increaseScore);
             b.Add(Sq(NoteHz(88), 0, 0.05f, 0.25f, 0.25f));
             return b.Build();
         }},
        {cues::Resume,
         [] {
             ClipBuilder b(cues::Resume);
             b.Arpeggio(Sq(0, 0, 0, 0.3f, 0.25f), {67, 74}, 0.09f);
             return b.Build();
         }},
        // Stage-up jingles: higher and longer with each stage.
        {cues::LevelUp1, [] { return LevelUpJingle(cues::LevelUp1, 60, 4); }},
        {cues::LevelUp2, [] { return LevelUpJingle(cues::LevelUp2, 64, 5); }},
        {cues::LevelUp3, [] { return LevelUpJingle(cues::LevelUp3, 67, 7); }},
        {cues::LevelUp, [] { return LevelUpJingle(cues::LevelUp, 62, 6); }},
        {cues::Checkpoint,
         [] {
             ClipBuilder b(cues::Checkpoint);
             // The two notes take 0.16 s, and e is where they end, so the last note follows
             // without a gap.
             float e = b.Arpeggio(Sq(0, 0, 0, 0.3f, 0.5f), {76, 83}, 0.08f);
             b.Add(With(Sq(NoteHz(88), 0, 0.25f, 0.25f), Wave::Triangle), e);
             return b.Build();
         }},
        // Game-over screen.
        {cues::NewHighScore,
         [] {
             ClipBuilder b(cues::NewHighScore);
             float e =
                 b.Arpeggio(Sq(0, 0, 0, 0.3f, 0.25f), {72, 76, 79, 72, 76, 79, 84, 88}, 0.06f);
             Tone hold = Sq(NoteHz(91), 0, 0.4f, 0.3f, 0.25f);
             hold.vibratoHz = 8;
             hold.vibratoSemitones = 0.2f;
             b.Add(hold, e);
             return b.Build();
         }},
        {cues::YouWin,
         [] {
             ClipBuilder b(cues::YouWin);
             Tone lead = Sq(0, 0, 0, 0.3f, 0.5f);
             // The 0 is a rest that still takes its step, so the seven entries take 0.77 s before
             // the closing note starts.
             float e = b.Arpeggio(lead, {67, 67, 67, 72, 0, 76, 79}, 0.11f);
             b.Add(Sq(NoteHz(84), 0, 0.5f, 0.3f), e);
             b.Arpeggio(With(Sq(0, 0, 0, 0.35f), Wave::Triangle), {48, 0, 55, 0, 48, 0, 60, 60},
                        0.11f);
             return b.Build();
         }},
        {cues::GameOver,
         [] {
             ClipBuilder b(cues::GameOver);
             Tone lead = Sq(0, 0, 0, 0.3f, 0.5f);
             lead.sustain = 0.8f;
             float e = b.Arpeggio(lead, {72, 71, 70, 69, 0, 64}, 0.22f);
             // Slides down an octave, from 220 Hz to 110 Hz, starting once the six steps of 0.22 s
             // have passed; the rest among them counts too.
             Tone last = With(Sq(NoteHz(57), NoteHz(45), 0.7f, 0.35f), Wave::Triangle);
             b.Add(last, e);
             return b.Build();
         }},
        {cues::ClickError,
         [] {
             ClipBuilder b(cues::ClickError);
             b.Add(Sq(140, 0, 0.09f, 0.35f, 0.5f));
             b.Add(Sq(110, 0, 0.12f, 0.35f, 0.5f), 0.1f);
             return b.Build();
         }},
        // Coins: a two-note jingle; the shower is many of them, scattered.
        {cues::Coins,
         [] {
             ClipBuilder b(cues::Coins);
             b.Arpeggio(Sq(0, 0, 0, 0.3f, 0.25f), {83, 88}, 0.06f);
             return b.Build();
         }},
        {cues::CoinShower,
         [] {
             ClipBuilder b(cues::CoinShower);
             const int notes[] = {83, 88, 86, 91, 84, 89, 88, 93, 85, 90};
             for (int i = 0; i < 10; ++i) {
                 // The second term shifts the even spacing: pairs start at 0, 0.105, 0.21, 0.27 s
                 // and so on, with gaps of 0.105, 0.105 and 0.06 s repeating. A pair lasts 0.09 s,
                 // so it can overlap the next, and the mix adds them.
                 float at = i * 0.09f + (i % 3) * 0.015f;
                 b.Arpeggio(Sq(0, 0, 0, 0.2f, 0.25f), {notes[i], notes[i] + 5}, 0.045f, at);
             }
             return b.Build();
         }},
        // Ammunition: a metallic reload clack.
        {cues::Bullets,
         [] {
             ClipBuilder b(cues::Bullets);
             b.NoiseBurst(0.05f, 5000, 2500, 0.35f, 0.f, 13);
             b.Add(Sq(600, 500, 0.05f, 0.2f, 0.125f), 0.f);
             b.NoiseBurst(0.07f, 7000, 3000, 0.35f, 0.12f, 14);
             b.Add(Sq(900, 800, 0.06f, 0.2f, 0.125f), 0.12f);
             return b.Build();
         }},
        // Door: a slow, wobbling creak, then a thud.
        {cues::DoorOpening,
         [] {
             ClipBuilder b(cues::DoorOpening);
             Tone creak = With(Sq(140, 220, 0.9f, 0.25f), Wave::Saw);
             creak.vibratoHz = 13;
             creak.vibratoSemitones = 1.5f;
             creak.sustain = 0.9f;
             b.Add(creak);
             Tone thud = With(Sq(90, 40, 0.25f, 0.5f), Wave::Sine);
             // 0.9 s is the length of the creak; a change to that duration has to be repeated here
             // and in the noise below.
             b.Add(thud, 0.9f);
             b.NoiseBurst(0.15f, 900, 300, 0.25f, 0.9f, 15);
             return b.Build();
         }},
        // The flying shooter grows stronger: an ominous rising minor figure.
        {cues::EnemyLevelUp,
         [] {
             ClipBuilder b(cues::EnemyLevelUp);
             b.Arpeggio(With(Sq(0, 0, 0, 0.3f), Wave::Saw), {45, 48, 51, 54, 57}, 0.09f);
             Tone roar = With(Sq(NoteHz(57), NoteHz(69), 0.4f, 0.25f), Wave::Saw);
             roar.vibratoHz = 9;
             roar.vibratoSemitones = 0.5f;
             // 0.45 s is five notes of 0.09 s, written out rather than taken from Arpeggio's
             // result, so it must follow any change to the notes or the step.
             b.Add(roar, 0.45f);
             return b.Build();
         }},
        {cues::Bite,
         [] {
             ClipBuilder b(cues::Bite);
             b.NoiseBurst(0.06f, 4000, 1500, 0.45f, 0.f, 17);
             b.Add(Sq(300, 120, 0.08f, 0.3f, 0.3f), 0.02f);
             return b.Build();
         }},
        {cues::miniExplosion,
         [] {
             ClipBuilder b(cues::miniExplosion);
             b.NoiseBurst(0.6f, 2500, 120, 0.7f, 0.f, 19);
             b.Add(With(Sq(110, 35, 0.4f, 0.5f), Wave::Sine));
             return b.Build();
         }},
        // Falling out of the world: a long descending wail.
        {cues::DeadZone,
         [] {
             ClipBuilder b(cues::DeadZone);
             // The fall is by equal ratios, not equal steps: halfway through it is at about 265
             // Hz, not 480.
             Tone fall = Sq(880, 80, 0.9f, 0.3f, 0.5f);
             fall.sustain = 0.9f;
             fall.vibratoHz = 10;
             fall.vibratoSemitones = 0.3f;
             b.Add(fall);
             return b.Build();
         }},
        {cues::PlayGame,
         [] {
             ClipBuilder b(cues::PlayGame);
             float e = b.Arpeggio(Sq(0, 0, 0, 0.3f, 0.25f), {60, 64, 67, 72}, 0.05f);
             b.Add(Sq(200, 1200, 0.25f, 0.2f, 0.5f), e);
             return b.Build();
         }},
        // Music: four looping patterns for the run and a faster one for bonus mode.
        {tracks::Music1,
         [] {
             // A pattern has one entry per step: note numbers for lead and bass, with 0 for no new
             // note, and k, s, h or '.' for drums. Lead, bass and drums all have 32 steps here; a
             // shorter one would fall silent before the end, as the longest sets the loop length.
             Pattern p;
             p.bpm = 140;
             p.lead = {72, 0, 76, 0, 79, 0, 76, 0, 74, 0, 77, 0, 81, 0, 77, 0,
                       72, 0, 76, 0, 79, 0, 84, 0, 83, 0, 79, 0, 74, 0, 0,  0};
             p.bass = {48, 0, 48, 0, 55, 0, 55, 0, 50, 0, 50, 0, 53, 0, 53, 0,
                       48, 0, 48, 0, 55, 0, 55, 0, 43, 0, 43, 0, 47, 0, 47, 0};
             p.drums = "k.h.s.h.k.h.s.h.k.h.s.h.k.k.s.hh";
             return RenderPattern(tracks::Music1, p);
         }},
        {tracks::Music2,
         [] {
             Pattern p;
             p.bpm = 128;
             p.leadDuty = 0.25f;
             p.lead = {69, 0, 72, 76, 0, 72, 69, 0, 67, 0, 71, 74, 0,  71, 67, 0,
                       65, 0, 69, 72, 0, 69, 65, 0, 64, 0, 68, 71, 76, 0,  0,  0};
             p.bass = {45, 0, 45, 57, 45, 0, 45, 57, 43, 0, 43, 55, 43, 0, 43, 55,
                       41, 0, 41, 53, 41, 0, 41, 53, 40, 0, 40, 52, 40, 0, 44, 0};
             p.drums = "k..hs..hk.khs..hk..hs..hk.khs.sh";
             return RenderPattern(tracks::Music2, p);
         }},
        {tracks::Music3,
         [] {
             Pattern p;
             p.bpm = 150;
             p.leadWave = Wave::Saw;
             // Two 74s in a row are two separate notes; only zeros lengthen a note.
             p.lead = {74, 74, 0, 77, 0, 81, 0, 79, 77, 0, 74, 0, 72, 0, 74, 0,
                       74, 74, 0, 77, 0, 81, 0, 84, 82, 0, 81, 0, 79, 0, 77, 0};
             p.bass = {38, 0, 50, 0, 38, 0, 50, 0, 46, 0, 58, 0, 48, 0, 60, 0,
                       38, 0, 50, 0, 38, 0, 50, 0, 46, 0, 58, 0, 45, 0, 57, 0};
             p.drums = "k.hhs.hhk.hhs.hhk.hhs.hhk.kks.ss";
             return RenderPattern(tracks::Music3, p);
         }},
        {tracks::Music4,
         [] {
             Pattern p;
             p.bpm = 120;
             p.leadDuty = 0.125f;
             p.lead = {79, 0, 0, 76, 0, 0, 72, 0, 74, 0, 76, 0, 77, 0, 76, 0,
                       74, 0, 0, 71, 0, 0, 67, 0, 69, 0, 71, 0, 72, 0, 0,  0};
             p.bass = {48, 0, 0, 0, 52, 0, 0, 0, 53, 0, 0, 0, 55, 0, 0, 0,
                       43, 0, 0, 0, 47, 0, 0, 0, 48, 0, 0, 0, 48, 0, 0, 0};
             p.drums = "k...s...k.k.s...k...s...k.k.s.h.";
             return RenderPattern(tracks::Music4, p);
         }},
        {tracks::BonusMode,
         [] {
             Pattern p;
             // Steps get shorter as bpm rises: a beat is 0.353 s here against 0.5 s at 120, so the
             // same 32 steps loop sooner.
             p.bpm = 170;
             p.leadDuty = 0.25f;
             p.lead = {84, 79, 76, 79, 84, 79, 76, 79, 86, 81, 77, 81, 86, 81, 77, 81,
                       88, 84, 79, 84, 88, 84, 79, 84, 86, 83, 79, 83, 91, 0,  0,  0};
             p.bass = {48, 0, 60, 0, 48, 0, 60, 0, 50, 0, 62, 0, 50, 0, 62, 0,
                       52, 0, 64, 0, 52, 0, 64, 0, 55, 0, 67, 0, 55, 0, 43, 0};
             p.drums = "khshkhshkhshkhshkhshkhshkhshkkss";
             return RenderPattern(tracks::BonusMode, p);
         }},
    };
    return recipes;
}

}  // namespace

ClipPtr SoundBank::Find(std::string_view name) {
    // A repeated name returns the same shared clip. Unknown names are not stored, so they are
    // looked up again each time.
    static std::map<std::string, ClipPtr, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const auto& recipes = Recipes();
    auto r = recipes.find(name);
    if (r == recipes.end()) return nullptr;
    // Laid out now, for its length; rendered when first played (never headless).
    ClipPtr shape;
    {
        // A ClipBuilder reads the measuring flag when it is constructed, so this has to be alive
        // before the recipe runs. It ends with the block, which leaves later builders free to
        // render.
        synth::MeasureOnly measure;
        shape = r->second();
    }
    // The callback holds its own copy of the recipe and runs it again from the start to get the
    // samples, which have to match the frames counted here.
    auto clip = std::make_shared<AudioClip>(shape->name, shape->sampleRate, shape->frames(),
                                            [recipe = r->second] { return recipe()->samples(); });
    cache.emplace(std::string(name), clip);
    return clip;
}

// Only looks up the name; no clip is laid out or cached.
bool SoundBank::Has(std::string_view name) {
    return Recipes().count(name) > 0;
}

std::vector<std::string_view> SoundBank::Names() {
    // Taken from the name lists, not from the recipe keys, so a new cue needs an entry in both.
    // The views copy no text.
    std::vector<std::string_view> out(cues::kAllCues.begin(), cues::kAllCues.end());
    out.insert(out.end(), tracks::kRotation.begin(), tracks::kRotation.end());
    out.push_back(tracks::BonusMode);
    return out;
}

}  // namespace jb
