#include "menus/settings_audio.h"

#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "sound/register_sound.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/pref_keys.h"

namespace jb {
namespace {

float FloatArg(const MethodArg& arg) {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return 0.f;
}

}  // namespace

SettingsAudio::SettingsAudio() {
    RegisterMethod("SetSlider", [this] { SetSlider(); });
    RegisterMethod("SetBGMVolume", [this](const MethodArg& a) { SetBGMVolume(FloatArg(a)); });
    RegisterMethod("SetSEVolume", [this](const MethodArg& a) { SetSEVolume(FloatArg(a)); });
}

// Read on creation as well: the click that switches the settings panel on
// also fills its sliders, a frame before Start, and they would show (and
// store) 0 dB.
void SettingsAudio::Awake() {
    ReadStore();
}

void SettingsAudio::Start() {
    ReadStore();
}

void SettingsAudio::ReadStore() {
    bGMvolume = prefs().GetFloat(prefs::BGMVolume, prefs::defaults::BGMVolume);
    sEVolume = prefs().GetFloat(prefs::SEVolume, prefs::defaults::SEVolume);
    AudioOut& out = AudioFor(engine());
    out.SetFloat(BGMMixer, mixer::volume, bGMvolume);
    out.SetFloat(SEMixer, mixer::volume, sEVolume);
}

// The sliders show what is stored now: a volume moved since this panel started
// would otherwise come back as it was, and moving the slider there would store it.
void SettingsAudio::SetSlider() {
    ReadStore();
    if (BGMSlider) BGMSlider->setValue(bGMvolume);
    if (SESlider) SESlider->setValue(sEVolume);
}

void SettingsAudio::SetBGMVolume(float volume) {
    AudioFor(engine()).SetFloat(BGMMixer, mixer::volume, volume);
    prefs().SetFloat(prefs::BGMVolume, volume);
}

void SettingsAudio::SetSEVolume(float volume) {
    AudioFor(engine()).SetFloat(SEMixer, mixer::volume, volume);
    prefs().SetFloat(prefs::SEVolume, volume);
}

void SettingsAudio::Register(ComponentRegistry& r) {
    r.Add<SettingsAudio>("SettingsAudio")
        .Enum("BGMMixer", &SettingsAudio::BGMMixer, MixerNames())
        .Enum("SEMixer", &SettingsAudio::SEMixer, MixerNames())
        .Field("BGMSlider", &SettingsAudio::BGMSlider)
        .Field("SESlider", &SettingsAudio::SESlider)
        .Field("bGMvolume", &SettingsAudio::bGMvolume)
        .Field("sEVolume", &SettingsAudio::sEVolume);
}

}  // namespace jb
