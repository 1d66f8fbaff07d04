#pragma once
// The game's one sound player: named entries, each with its own channel,
// played by cue name from anywhere through the engine's CuePlayer.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace jb {

class ComponentRegistry;

struct Sound {
    std::string name;
    ClipPtr clip;
    float volume = 0.75f;
    float volumeVariance = 0.1f;
    float pitch = 1.f;
    float pitchVariance = 0.1f;
    bool loop = false;
    Mixer mixerGroup = Mixer::None;  // kept with the entry; channels use the manager's group
    Ref<AudioSource> source;         // created by the manager
};

class AudioManager : public Component {
public:
    static void Register(ComponentRegistry& r);
    static AudioManager* instance;

    Mixer mixerGroup = Mixer::Effects;
    std::vector<Sound> sounds;
    // When set, every cue of the sound bank not already listed in `sounds` is
    // appended with the default entry values, so a scene needs no list of its own.
    bool defaultSounds = false;

    AudioManager();
    void Awake() override;
    void OnDestroy() override;

    void Play(std::string_view sound);

    // One entry per cue of jb::cues::kAllCues, with its bank clip and the defaults.
    static std::vector<Sound> DefaultSounds();
};

}  // namespace jb
