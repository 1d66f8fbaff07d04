/*
 * Converts mixer groups and clips between JSON and their C++ values, and registers AudioSource and
 * AudioManager with the component registry. The converters are shared: AudioSource's fields use
 * them here, and AudioManager uses them for its sound entries. AudioSource is mostly reached
 * through getters and setters, so its fields are mostly Custom pairs rather than plain member
 * pointers.
 */
#include "sound/register_sound.h"

#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/audio/sound_bank.h"
#include "sound/audio_manager.h"

namespace jb {

const std::vector<std::string>& MixerNames() {
    // The order must match the values of Mixer, because names are turned into groups and back by
    // index: "Effects" is found at 2 and cast to Mixer.
    static const std::vector<std::string> names = {"None", "Music", "Effects"};
    return names;
}

bool MixerFromJson(const nlohmann::json& j, Mixer& out, std::string* error) {
    if (j.is_string())
        for (size_t i = 0; i < MixerNames().size(); ++i)
            if (j.get<std::string>() == MixerNames()[i]) {
                out = static_cast<Mixer>(i);
                return true;
            }
    // Reached for a value that isn't a string as well as for an unknown name; `out` is left
    // unchanged.
    if (error) *error = "expected a mixer group: None, Music or Effects";
    return false;
}

// Clips are named after the sound bank's cues and tracks; null is no clip.
bool ClipFromJson(const nlohmann::json& j, ClipPtr& out, std::string* error) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    // The string test guards get<std::string>(), which throws on other types.
    if (j.is_string() && SoundBank::Has(j.get<std::string>())) {
        out = SoundBank::Find(j.get<std::string>());
        return true;
    }
    if (error) *error = "unknown audio clip " + j.dump() + " (clips are the sound bank's names)";
    return false;
}

nlohmann::json ClipToJson(const ClipPtr& clip) {
    return clip ? nlohmann::json(clip->name) : nlohmann::json();
}

namespace {

// `get` and `set` are captured by value, so the registered lambdas keep working after this call
// returns. Whole numbers pass is_number too: 1 is read as 1.0f.
template <class T, class Get, class Set>
void FloatProp(TypeBuilder<T>& b, const char* name, Get get, Set set) {
    b.Custom(
        name,
        [set](T& c, const nlohmann::json& j, std::string* error) {
            if (!j.is_number()) {
                if (error) *error = "expected a number";
                return false;
            }
            set(c, j.get<float>());
            return true;
        },
        [get](T& c, nlohmann::json& j) { j = get(c); });
}

}  // namespace

void RegisterSoundComponents(ComponentRegistry& r) {
    auto source = r.Add<AudioSource>("AudioSource");
    source.Custom(
        "clip",
        [](AudioSource& a, const nlohmann::json& j, std::string* e) {
            ClipPtr clip;
            // The setter runs only after a successful conversion, so a bad name leaves the current
            // clip in place.
            if (!ClipFromJson(j, clip, e)) return false;
            a.setClip(clip);
            return true;
        },
        [](AudioSource& a, nlohmann::json& j) { j = ClipToJson(a.clip()); });
    FloatProp(
        source, "volume", [](AudioSource& a) { return a.volume(); },
        [](AudioSource& a, float v) { a.setVolume(v); });
    FloatProp(
        source, "pitch", [](AudioSource& a) { return a.pitch(); },
        [](AudioSource& a, float v) { a.setPitch(v); });
    source.Custom(
        "loop",
        [](AudioSource& a, const nlohmann::json& j, std::string* e) {
            if (!j.is_boolean()) {
                if (e) *e = "expected true or false";
                return false;
            }
            a.setLoop(j.get<bool>());
            return true;
        },
        [](AudioSource& a, nlohmann::json& j) { j = a.loop(); });
    source.Custom(
        "outputAudioMixerGroup",
        [](AudioSource& a, const nlohmann::json& j, std::string* e) {
            Mixer m{};
            if (!MixerFromJson(j, m, e)) return false;
            a.setOutputAudioMixerGroup(m);
            return true;
        },
        [](AudioSource& a, nlohmann::json& j) {
            j = MixerNames()[static_cast<int>(a.outputAudioMixerGroup())];
        });
    source.Field("playOnAwake", &AudioSource::playOnAwake);
    // Read-only: a loaded value is accepted and dropped, so loading neither starts nor stops the
    // source.
    source.Custom(
        "isPlaying", [](AudioSource&, const nlohmann::json&, std::string*) { return true; },
        [](AudioSource& a, nlohmann::json& j) { j = a.isPlaying(); });
    AudioManager::Register(r);
}

}  // namespace jb
