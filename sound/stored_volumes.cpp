/*
 * Reads the music and effect volumes from the engine's preferences, passing a default for each,
 * and sets them as the volume parameter of the Music and Effects mixers.
 */
#include "sound/stored_volumes.h"

#include "platform/audio/audio_out.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/anim_params.h"
#include "vocabulary/pref_keys.h"

namespace jb {

void ApplyStoredVolumes(Engine& engine) {
    AudioOut& out = AudioFor(engine);
    PrefsStore& store = engine.prefs();
    out.SetFloat(Mixer::Music, mixer::volume,
                 store.GetFloat(prefs::BGMVolume, prefs::defaults::BGMVolume));
    out.SetFloat(Mixer::Effects, mixer::volume,
                 store.GetFloat(prefs::SEVolume, prefs::defaults::SEVolume));
}

}  // namespace jb
