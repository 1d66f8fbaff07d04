#pragma once
// The music and sound-effect volume settings: decibels on the two mixers,
// remembered in the preferences store, shown on two sliders.
#include "platform/audio/audio_out.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/slider.h"

namespace jb {

class ComponentRegistry;
class SettingsAudio : public Component {
public:
    static void Register(ComponentRegistry& r);
    Mixer BGMMixer = Mixer::Music;
    Mixer SEMixer = Mixer::Effects;
    Ref<Slider> BGMSlider;
    Ref<Slider> SESlider;
    float bGMvolume = 0;
    float sEVolume = 0;

    SettingsAudio();
    void Awake() override;
    void Start() override;

    void SetSlider();
    void SetBGMVolume(float volume);
    void SetSEVolume(float volume);

private:
    void ReadStore();
};

}  // namespace jb
