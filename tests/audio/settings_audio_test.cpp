// Music and effect volumes: decibels on the two mixers, kept in the preferences.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <filesystem>

#include "frontend/settings_audio.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/pref_keys.h"

namespace jb {
namespace {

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
    void Open() {
        // The old engine is destroyed before the next one is made, so two engines never hold the
        // same directory at once.
        settings = nullptr;
        engine.reset();
        EngineConfig cfg;
        cfg.dataDir = dir;
        engine = std::make_unique<Engine>(std::move(cfg));
        engine->setService<AudioOut>(std::make_unique<SilentAudioOut>());
        GameObject& go = engine->CreateObject("Settings");
        bgm = &engine->AddComponent<Slider>(engine->CreateObject("BGM", &go.transform()));
        se = &engine->AddComponent<Slider>(engine->CreateObject("SE", &go.transform()));
        for (Slider* s : {bgm, se}) s->setMinValue(-80), s->setMaxValue(0);
        settings = &engine->AddComponent<SettingsAudio>(go);
        // The sliders are attached before activation, so they are in place when the component
        // wakes, and the single step lets its start-up code run before a test looks.
        settings->BGMSlider = bgm;
        settings->SESlider = se;
        engine->Activate(go);
        engine->Step(1.0 / 60);
    }
    // This method hides the enum of the same name, hence the qualified parameter type;
    // Mixer::Music still finds the enum, because a name before :: skips functions. The starting 1
    // lies outside the -80 to 0 range, so an untouched value cannot pass for a level.
    float Mixer(jb::Mixer m) {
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
    // -80 dB must give exactly 0, not the 0.0001 that the plain formula 10^(dB/20) yields. The
    // music line does follow the formula: 10^(-4.5/20) is about 0.596.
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

}  // namespace
}  // namespace jb
