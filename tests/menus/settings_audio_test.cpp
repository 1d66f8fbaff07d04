// Music and effect volumes: decibels on the two mixers, kept in the preferences.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/headless.h"
#include "menus/settings_audio.h"
#include "platform/prefs/prefs_store.h"
#include "sound/audio_manager.h"
#include "vocabulary/pref_keys.h"

namespace jb {
namespace {

// Follows a volume from SettingsAudio to the mixer, the preferences and the sliders, and back
// again after a restart. Open builds an engine on the test's directory with a silent audio output,
// two sliders and the settings component; calling it again plays the part of a new run. Mixer
// reads back what actually reached the output. The later tests add a panel that is switched on
// late, an AudioManager without any settings, and real scenes run headless.
struct AudioSettingsTest : ::testing::Test {
    std::filesystem::path dir = jb::testing::UniqueTestDir("jb-audio-settings");
    std::unique_ptr<Engine> engine;
    SettingsAudio* settings = nullptr;
    Slider* bgm = nullptr;
    Slider* se = nullptr;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        Open();
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    // The old engine is destroyed before the new one is built, so two engines never use the same
    // data directory at once. Pointers taken from the earlier engine are invalid after this call.
    void Open() {
        settings = nullptr;
        engine.reset();
        EngineConfig cfg;
        // Both runs share this directory, which is how the stored volumes survive the change of
        // engine.
        cfg.dataDir = dir;
        engine = std::make_unique<Engine>(std::move(cfg));
        engine->setService<AudioOut>(std::make_unique<SilentAudioOut>());
        GameObject& go = engine->CreateObject("Settings");
        bgm = &engine->AddComponent<Slider>(engine->CreateObject("BGM", &go.transform()));
        se = &engine->AddComponent<Slider>(engine->CreateObject("SE", &go.transform()));
        for (Slider* s : {bgm, se}) s->setMinValue(-80), s->setMaxValue(0);
        settings = &engine->AddComponent<SettingsAudio>(go);
        settings->BGMSlider = bgm;
        settings->SESlider = se;
        engine->Activate(go);
        engine->Step(1.0 / 60);
    }
    float Mixer(jb::Mixer m) {
        // The starting value lies above 0 dB, the top of the sliders' range, so a read that fills
        // in nothing cannot match an expected volume.
        float v = 1;
        EXPECT_TRUE(engine->service<AudioOut>()->GetFloat(m, "volume", v));
        return v;
    }
};

TEST_F(AudioSettingsTest, FreshInstallPutsTheDefaultsOnTheMixers) {
    EXPECT_FLOAT_EQ(settings->bGMvolume, -18);
    EXPECT_FLOAT_EQ(settings->sEVolume, -35);
    EXPECT_FLOAT_EQ(Mixer(Mixer::Music), -18);
    EXPECT_FLOAT_EQ(Mixer(Mixer::Effects), -35);
    // The mixers have their defaults from the start of the component; the sliders are checked only
    // after this call fills them.
    settings->SetSlider();
    EXPECT_FLOAT_EQ(bgm->value(), -18);
    EXPECT_FLOAT_EQ(se->value(), -35);
}

TEST_F(AudioSettingsTest, VolumesReachTheMixersAndAreRememberedAcrossRuns) {
    settings->SetBGMVolume(-4.5f);
    settings->SetSEVolume(-80);
    EXPECT_FLOAT_EQ(Mixer(Mixer::Music), -4.5f);
    EXPECT_FLOAT_EQ(Mixer(Mixer::Effects), -80);
    EXPECT_FLOAT_EQ(engine->prefs().GetFloat(prefs::BGMVolume, 0), -4.5f);
    EXPECT_FLOAT_EQ(engine->prefs().GetFloat(prefs::SEVolume, 0), -80);
    EXPECT_FLOAT_EQ(settings->bGMvolume, -18) << "the cache waits for the next start";

    // Silence at -80 dB reaches the channels on that mixer.
    auto& out = *engine->service<AudioOut>();
    ChannelId fx = out.CreateChannel();
    out.SetGroup(fx, Mixer::Effects);
    ChannelId music = out.CreateChannel();
    out.SetGroup(music, Mixer::Music);
    // The bottom of the range is true silence, a gain of exactly 0, not the tiny 0.0001 that the
    // decibel formula gives for -80. The music channel follows the formula: -4.5 dB is
    // 10^(-0.225), about 0.596.
    EXPECT_FLOAT_EQ(out.EffectiveGain(fx), 0);
    EXPECT_NEAR(out.EffectiveGain(music), std::pow(10.f, -4.5f / 20), 1e-6);

    Open();  // a new run reads them back
    EXPECT_FLOAT_EQ(settings->bGMvolume, -4.5f);
    EXPECT_FLOAT_EQ(Mixer(Mixer::Music), -4.5f);
    EXPECT_FLOAT_EQ(Mixer(Mixer::Effects), -80);
}

TEST_F(AudioSettingsTest, SliderMovesSetTheVolumeByName) {
    // The sliders' value changes are bound to these methods in the scenes.
    ASSERT_TRUE(settings->CallMethod("SetSEVolume", MethodArg{-12.f}));
    EXPECT_FLOAT_EQ(Mixer(Mixer::Effects), -12);
    EXPECT_FLOAT_EQ(engine->prefs().GetFloat(prefs::SEVolume, 0), -12);
}

TEST_F(AudioSettingsTest, OpeningThePanelShowsTheStoredVolumesAndChangesNothing) {
    // Written after the fixture's own settings have started with the defaults, so the values
    // expected below can only come from the preferences.
    engine->prefs().SetFloat(prefs::BGMVolume, -7);
    engine->prefs().SetFloat(prefs::SEVolume, -20);
    // The title's settings panel: off until the menu's click switches it on
    // and fills its sliders, both before the panel's first frame.
    GameObject& panel = engine->CreateObject("Panel");
    // Switched off before its components are added, so they do not start with the engine's next
    // frame but wait for the panel to be opened.
    panel.SetActive(false);
    Slider& music = engine->AddComponent<Slider>(engine->CreateObject("M", &panel.transform()));
    Slider& effects = engine->AddComponent<Slider>(engine->CreateObject("E", &panel.transform()));
    for (Slider* s : {&music, &effects}) s->setMinValue(-80), s->setMaxValue(0);
    auto& panelSettings = engine->AddComponent<SettingsAudio>(panel);
    panelSettings.BGMSlider = &music;
    panelSettings.SESlider = &effects;
    // Moving a slider stores its value, as the scene binds it.
    music.onValueChanged.AddListener(
        nullptr, [&](const MethodArg& v) { panelSettings.CallMethod("SetBGMVolume", v); });
    effects.onValueChanged.AddListener(
        nullptr, [&](const MethodArg& v) { panelSettings.CallMethod("SetSEVolume", v); });
    engine->Activate(panel);
    engine->Step(1.0 / 60);
    panel.SetActive(true);
    // No frame runs between switching on and filling, so the sliders must get the stored volumes
    // even before the panel's first frame.
    panelSettings.SetSlider();
    EXPECT_FLOAT_EQ(music.value(), -7);
    EXPECT_FLOAT_EQ(effects.value(), -20);
    engine->Step(1.0 / 60);
    EXPECT_FLOAT_EQ(engine->prefs().GetFloat(prefs::BGMVolume, 0), -7);
    EXPECT_FLOAT_EQ(engine->prefs().GetFloat(prefs::SEVolume, 0), -20);
    EXPECT_FLOAT_EQ(Mixer(Mixer::Music), -7);

    // A volume moved since the panel started is what the next opening shows and keeps.
    music.setValue(-30);
    panel.SetActive(false);
    engine->Step(1.0 / 60);
    panel.SetActive(true);
    panelSettings.SetSlider();
    engine->Step(1.0 / 60);
    EXPECT_FLOAT_EQ(music.value(), -30);
    EXPECT_FLOAT_EQ(effects.value(), -20);
    EXPECT_FLOAT_EQ(engine->prefs().GetFloat(prefs::BGMVolume, 0), -30);
    EXPECT_FLOAT_EQ(Mixer(Mixer::Music), -30);
}

TEST(AudioVolumes, StoredVolumesHoldFromTheFirstSceneOn) {
    Engine engine;
    engine.setService<AudioOut>(std::make_unique<SilentAudioOut>());
    engine.prefs().SetFloat(prefs::BGMVolume, -3);
    GameObject& go = engine.CreateObject("AudioManager");
    engine.AddComponent<AudioManager>(go);
    // No settings component exists and no frame is stepped: activating the manager is enough to
    // put both volumes on the mixers.
    engine.Activate(go);
    float music = 1, effects = 1;
    ASSERT_TRUE(engine.service<AudioOut>()->GetFloat(Mixer::Music, "volume", music));
    ASSERT_TRUE(engine.service<AudioOut>()->GetFloat(Mixer::Effects, "volume", effects));
    EXPECT_FLOAT_EQ(music, -3);
    EXPECT_FLOAT_EQ(effects, -35) << "the fresh-install default";
}

TEST(AudioVolumes, EveryPlaySceneRoutesItsMusicToTheMusicMixer) {
    namespace fs = std::filesystem;
    fs::path dir = jb::testing::UniqueTestDir("jb-bgm-mixer");
    fs::create_directories(dir);
    for (const char* scene : {"1", "3", "10"}) {
        SCOPED_TRACE(scene);
        fs::path dump = dir / "d.jsonl";
        ASSERT_EQ(
            RunHeadless({"--headless", "--scene", scene, "--frames", "1", "--dump", dump.string()}),
            0);
        std::ifstream in(dump);
        std::string line;
        // One frame was run, and the first line of the dump is all this test needs.
        ASSERT_TRUE(std::getline(in, line));
        int managers = 0;
        const nlohmann::json d = nlohmann::json::parse(line);
        for (const auto& o : d["objects"]) {
            const auto& c = o["components"];
            if (!c.contains("manager")) continue;
            ++managers;
            EXPECT_EQ(c["AudioSource"]["outputAudioMixerGroup"], "Music");
        }
        // Without this count a scene with no manager would skip every check in the loop and still
        // pass.
        EXPECT_EQ(managers, 1);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace jb
