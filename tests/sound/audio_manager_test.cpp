// The sound registry: cues by name, the volume and pitch spread, the single
// manager that outlives scene loads, and the silent backend's bookkeeping.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "platform/audio/sound_bank.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/math/random.h"
#include "platform/scene/asset_content.h"
#include "sound/audio_manager.h"
#include "sound/register_sound.h"
#include "vocabulary/sound_cues.h"

namespace jb {
namespace {

// One activated manager on a silent backend that plays no sound but records clip, group, volume,
// pitch and play count per channel, which is what the tests read.
struct AudioManagerTest : ::testing::Test {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    // Not owned: the engine holds the backend, so this pointer is valid until TearDown resets the
    // engine.
    SilentAudioOut* out = nullptr;
    AudioManager* manager = nullptr;

    void SetUp() override {
        out = static_cast<SilentAudioOut*>(
            &engine->setService<AudioOut>(std::make_unique<SilentAudioOut>()));
        // The backend needs a clock to know when a one-shot is over. Tying it to engine time lets
        // a test end a sound by stepping. The captured raw pointer is fine only while the engine
        // lives.
        out->setClock([e = engine.get()] { return e->time().realtimeSinceStartup(); });
        Log::Clear();
        Trace::Clear();
        // The generator is shared by the whole process, so it is seeded before the test and put
        // back afterwards.
        GameRandom().Seed(Random::kDefaultSeed);
        GameObject& go = engine->CreateObject("Audio");
        manager = &engine->AddComponent<AudioManager>(go);
        // Set between adding and activating, so the manager already sees the flag when its
        // creation call runs.
        manager->defaultSounds = true;
        engine->Activate(go);
    }
    void TearDown() override {
        engine.reset();
        GameRandom().Seed(Random::kDefaultSeed);
    }
    // Matches the name exactly. Throwing fails the test at once, as there is no entry a reference
    // could be returned to.
    const Sound& Entry(std::string_view name) {
        for (const Sound& s : manager->sounds)
            if (s.name == name) return s;
        throw std::runtime_error("no entry");
    }
    // Follows the entry's source to its channel, so the entry must already have a source.
    const AudioOut::Channel& ChannelOf(std::string_view name) {
        return *out->channel(Entry(name).source->channelId());
    }
};

TEST_F(AudioManagerTest, EveryCuePlaysItsBankSoundOnTheEffectsGroup) {
    ASSERT_EQ(AudioManager::instance, manager);
    ASSERT_EQ(manager->sounds.size(), cues::kAllCues.size());
    for (const char* cue : cues::kAllCues) {
        manager->Play(cue);
        const Sound& s = Entry(cue);
        ASSERT_TRUE(s.source) << cue;
        EXPECT_TRUE(s.source->isPlaying()) << cue;
        EXPECT_EQ(ChannelOf(cue).clip, SoundBank::Find(cue)) << cue;
        EXPECT_EQ(ChannelOf(cue).group, Mixer::Effects) << cue;
    }
    // Different cues sound together, one channel each.
    EXPECT_EQ(out->PlayingChannels().size(), cues::kAllCues.size());
    // The trace lists cues in the order played, which here is the order of kAllCues.
    EXPECT_EQ(Trace::TakeCues(),
              std::vector<std::string>(cues::kAllCues.begin(), cues::kAllCues.end()));
    EXPECT_TRUE(Log::Lines().empty());
}

// "Jump" exists but "jump" does not: lookup is case-sensitive. The channel's play count of 0 shows
// that no near match was started.
TEST_F(AudioManagerTest, UnknownOrMiscasedCueWarnsAndPlaysNothing) {
    manager->Play("jump");
    EXPECT_TRUE(Log::Contains("Sound: jump not found!"));
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(out->PlayingChannels().empty());
    EXPECT_TRUE(Trace::Cues().empty());
    EXPECT_EQ(ChannelOf(cues::Jump).plays, 0);
}

TEST_F(AudioManagerTest, SpreadStaysInBoundsAndRepeatsForASeed) {
    auto draws = [&] {
        std::vector<std::pair<float, float>> v;
        for (int i = 0; i < 500; ++i) {
            manager->Play(cues::Coins);
            v.emplace_back(ChannelOf(cues::Coins).volume, ChannelOf(cues::Coins).pitch);
        }
        return v;
    };
    GameRandom().Seed(99);
    auto first = draws();
    // The minimums start above the expected ranges and the maximums below them, so the first draw
    // replaces all four.
    float vMin = 1, vMax = 0, pMin = 2, pMax = 0;
    for (auto [vol, pitch] : first) {
        vMin = std::min(vMin, vol), vMax = std::max(vMax, vol);
        pMin = std::min(pMin, pitch), pMax = std::max(pMax, pitch);
    }
    // The limits lie 5% either side of 0.75: 0.75 * 0.95 = 0.7125 and 0.75 * 1.05 = 0.7875. Pitch
    // does the same around 1. The 1e-6 allows for float rounding.
    EXPECT_GE(vMin, 0.7125f - 1e-6f);
    EXPECT_LE(vMax, 0.7875f + 1e-6f);
    EXPECT_GE(pMin, 0.95f - 1e-6f);
    EXPECT_LE(pMax, 1.05f + 1e-6f);
    // The full widths are 0.075 for volume and 0.1 for pitch, so 500 draws must cover more than
    // 80% of each.
    EXPECT_GT(vMax - vMin, 0.06f) << "the spread covers most of its range";
    EXPECT_GT(pMax - pMin, 0.08f);
    GameRandom().Seed(99);
    // Exact float comparison is intended: the same seed must give the same sequence.
    EXPECT_EQ(draws(), first);
}

TEST_F(AudioManagerTest, ReplayRestartsTheCueAndOneShotsEndOnTheClock) {
    manager->Play(cues::Jump);
    float length = SoundBank::Find(cues::Jump)->length();
    engine->Step(length * 0.5);
    manager->Play(cues::Jump);  // still sounding: starts over on the same channel
    EXPECT_EQ(ChannelOf(cues::Jump).plays, 2);
    // By now 1.1 lengths have passed since the first play but 0.6 since the second, so the sound
    // is still going only if the replay really restarted it.
    engine->Step(length * 0.6);
    EXPECT_TRUE(Entry(cues::Jump).source->isPlaying());
    engine->Steps(10, length);
    EXPECT_FALSE(Entry(cues::Jump).source->isPlaying());
}

TEST_F(AudioManagerTest, SceneEntriesComeFirstAndKeepTheirOwnValues) {
    GameObject& go = engine->CreateObject("Other");
    // A second manager is a later copy: it goes and makes no channels.
    auto& copy = engine->AddComponent<AudioManager>(go);
    Sound jump;
    jump.name = "Jump";
    copy.sounds = {jump};
    engine->Activate(go);
    EXPECT_EQ(AudioManager::instance, manager);
    EXPECT_FALSE(copy.sounds[0].source);
    // The extra object is looked for after a step, since removal need not take effect during
    // Activate.
    engine->Step(1.0 / 60);
    EXPECT_EQ(engine->Find("Other"), nullptr);
}

struct AudioManagerSceneTest : ::testing::Test {
    std::filesystem::path root = jb::testing::UniqueTestDir("jb-audio-scene");
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "prefabs");
        auto reg = std::make_shared<ComponentRegistry>();
        RegisterSoundComponents(*reg);
        std::ofstream(root / "scenes/catalog.json")
            << R"({"version": 1, "scenes": [{"index": 0, "file": "a.json"}]})";
        std::ofstream(root / "scenes/a.json") << R"({"version": 1, "objects": [
            {"name": "Audio", "components": [{"type": "AudioManager", "fields": {
                "mixerGroup": "Effects", "defaultSounds": true,
                "sounds": [{"name": "Jump", "clip": "miniJump", "volume": 0.5, "volumeVariance": 0}]}}]}]})";
        EngineConfig cfg;
        cfg.content = std::make_shared<AssetContent>(root, reg);
        engine = std::make_unique<Engine>(std::move(cfg));
        // The backend is in place before a scene loads, so the manager finds it when it sets up
        // its channels.
        engine->setService<AudioOut>(std::make_unique<SilentAudioOut>());
        Log::Clear();
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(root);
    }
};

TEST_F(AudioManagerSceneTest, OneManagerSurvivesSceneLoads) {
    std::string error;
    // An empty path with index 0 makes the loader find the file through the catalog.
    ASSERT_TRUE(engine->LoadSceneNow({0, {}}, &error)) << error;
    AudioManager* first = AudioManager::instance;
    ASSERT_NE(first, nullptr);
    // The scene's own entry wins over the bank's, and the rest are appended.
    EXPECT_EQ(first->sounds.size(), cues::kAllCues.size());
    // The scene gives "Jump" the miniJump clip, so this clip at index 0 can only come from the
    // scene's entry. The size check above shows that the bank's own Jump was not added as a
    // duplicate.
    EXPECT_EQ(first->sounds[0].clip, SoundBank::Find(cues::miniJump));
    // Loading the same scene again brings in a second manager. The steps let the load happen and
    // the newcomer go, leaving the first one in charge.
    engine->LoadScene(0);
    engine->Steps(2, 1.0 / 60);
    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_EQ(engine->FindObjectsOfType<AudioManager>().size(), 1u);
    first->Play(cues::Jump);
    // With volumeVariance 0 there is no spread, so the channel has exactly the scene's 0.5.
    EXPECT_FLOAT_EQ(
        engine->service<AudioOut>()->channel(first->sounds[0].source->channelId())->volume, 0.5f);
    EXPECT_TRUE(first->sounds[0].source->isPlaying());
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0].text;
    // The static pointer must be cleared along with the engine, or it would dangle into whatever
    // runs next.
    engine.reset();
    EXPECT_EQ(AudioManager::instance, nullptr);
}

}  // namespace
}  // namespace jb
