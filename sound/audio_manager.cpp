/*
 * Keeps a list of named sounds and plays them by cue name. Scene data or DefaultSounds fills the
 * list, Awake gives each entry an AudioSource on the manager's own object and answers the engine's
 * CuePlayer, and Play then finds the entry by name and starts its source. Since Awake makes the
 * sources, entries have to be in the list before it runs.
 */
#include "sound/audio_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/audio/sound_bank.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/math/random.h"
#include "platform/scene/registry.h"
#include "platform/services/cue_player.h"
#include "sound/register_sound.h"
#include "sound/stored_volumes.h"
#include "vocabulary/sound_cues.h"

namespace jb {

AudioManager* AudioManager::instance = nullptr;

AudioManager::AudioManager() {
    // Lets Play be called by method name; an argument that isn't a string is ignored.
    RegisterMethod("Play", [this](const MethodArg& arg) {
        if (auto* s = std::get_if<std::string>(&arg)) Play(*s);
    });
}

std::vector<Sound> AudioManager::DefaultSounds() {
    std::vector<Sound> out;
    for (const char* cue : cues::kAllCues) {
        Sound s;
        s.name = cue;
        s.clip = SoundBank::Find(cue);
        s.mixerGroup = Mixer::Effects;
        out.push_back(std::move(s));
    }
    return out;
}

void AudioManager::Awake() {
    // A manager that doesn't get the instance stops here, before it would answer cues or add
    // sources, so its entries keep a null source.
    if (!ClaimInstance(instance, this)) return;
    // The stored volumes hold from the first scene on, not only once the
    // settings panel has been opened.
    ApplyStoredVolumes(engine());
    ServiceOf<CuePlayer>(engine()).play.Answer(*this, [this](std::string_view cue) { Play(cue); });
    if (defaultSounds) {
        for (Sound& s : DefaultSounds()) {
            // An entry already in the list wins over the default of the same name.
            bool listed = std::any_of(sounds.begin(), sounds.end(),
                                      [&](const Sound& e) { return e.name == s.name; });
            if (!listed) sounds.push_back(std::move(s));
        }
    }
    for (Sound& s : sounds) {
        auto& src = engine().AddComponent<AudioSource>(gameObject());
        src.setClip(s.clip);
        src.setLoop(s.loop);
        src.setOutputAudioMixerGroup(mixerGroup);
        s.source = &src;
    }
}

void AudioManager::OnDestroy() {
    ReleaseInstance(instance, this);
}

void AudioManager::Play(std::string_view sound) {
    // The first match wins, so a second entry with the same name is not reached from here.
    auto it =
        std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == sound; });
    if (it == sounds.end()) {
        Log::Warning("Sound: " + std::string(sound) + " not found!");
        return;
    }
    Sound& s = *it;
    if (!s.source) return;  // a copy on its way out never made channels
    // The variance is the full width of the spread, so half goes to each side: volume 0.75 with
    // variance 0.1 gives v = 0.05 and a result between 0.7125 and 0.7875.
    float v = s.volumeVariance / 2;
    s.source->setVolume(s.volume * (1 + GameRandom().Range(-v, v)));
    float p = s.pitchVariance / 2;
    s.source->setPitch(s.pitch * (1 + GameRandom().Range(-p, p)));
    s.source->Play();
    // Reached only after a source was told to play, so unknown names leave no cue in the trace.
    Trace::Cue(s.name);
}

namespace {

bool SoundFromJson(const nlohmann::json& j, Sound& s, std::string* error) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        if (error) *error = "a sound entry needs a \"name\"";
        return false;
    }
    s.name = j["name"].get<std::string>();
    // Without a clip, the entry takes the bank's sound of the same name.
    if (!ClipFromJson(j.value("clip", nlohmann::json(s.name)), s.clip, error)) return false;
    // value() keeps the default for a missing key but throws on a wrong type, as with a string for
    // "volume"; the catch turns that into a load error.
    try {
        s.volume = j.value("volume", s.volume);
        s.volumeVariance = j.value("volumeVariance", s.volumeVariance);
        s.pitch = j.value("pitch", s.pitch);
        s.pitchVariance = j.value("pitchVariance", s.pitchVariance);
        s.loop = j.value("loop", s.loop);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = "sound " + s.name + ": " + e.what();
        return false;
    }
    if (j.contains("mixerGroup") && !MixerFromJson(j["mixerGroup"], s.mixerGroup, error))
        return false;
    return true;
}

nlohmann::json SoundToJson(const Sound& s) {
    // "playing" only reports the current state; SoundFromJson doesn't read it back.
    return {{"name", s.name},
            {"clip", ClipToJson(s.clip)},
            {"volume", s.volume},
            {"volumeVariance", s.volumeVariance},
            {"pitch", s.pitch},
            {"pitchVariance", s.pitchVariance},
            {"loop", s.loop},
            {"mixerGroup", MixerNames()[static_cast<int>(s.mixerGroup)]},
            {"playing", s.source ? s.source->isPlaying() : false}};
}

}  // namespace

void AudioManager::Register(ComponentRegistry& r) {
    r.Add<AudioManager>("AudioManager")
        .Enum("mixerGroup", &AudioManager::mixerGroup, MixerNames())
        .Custom(
            "sounds",
            [](AudioManager& m, const nlohmann::json& j, std::string* error) {
                if (!j.is_array()) {
                    if (error) *error = "expected a list of sound entries";
                    return false;
                }
                // Entries are read into a local list first, so one bad entry fails the load and
                // leaves the manager's own list untouched.
                std::vector<Sound> sounds;
                for (const auto& e : j) {
                    Sound s;
                    if (!SoundFromJson(e, s, error)) return false;
                    sounds.push_back(std::move(s));
                }
                m.sounds = std::move(sounds);
                return true;
            },
            [](AudioManager& m, nlohmann::json& j) {
                j = nlohmann::json::array();
                for (const Sound& s : m.sounds) j.push_back(SoundToJson(s));
            })
        .Field("defaultSounds", &AudioManager::defaultSounds);
}

}  // namespace jb
