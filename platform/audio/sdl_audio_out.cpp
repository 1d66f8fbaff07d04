/*
 * Plays clips through SDL_mixer by turning each one into raw device-format samples when it starts.
 * Channel ids double as mixer channel numbers and as indexes into voices_, which OnChannelCreated
 * grows before the other hooks can act on an id. OnPlay fills a voice with a converted buffer and
 * a chunk pointing into it; FreeVoice undoes that on replay, on channel destruction and at
 * shutdown.
 */
#include "platform/audio/sdl_audio_out.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"

namespace jb {

std::unique_ptr<SdlAudioOut> SdlAudioOut::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no device: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the mixer: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with other settings than those asked for, and OnPlay has to convert to
    // the real ones.
    Mix_QuerySpec(&freq, &format, &channels);
    return std::unique_ptr<SdlAudioOut>(new SdlAudioOut(freq, format, channels));
}

SdlAudioOut::SdlAudioOut(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), deviceChannels_(channels) {}

SdlAudioOut::~SdlAudioOut() {
    Mix_HaltChannel(-1);
    for (ChannelId id = 0; id < static_cast<ChannelId>(voices_.size()); ++id) FreeVoice(id);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOut::OnChannelCreated(ChannelId id) {
    if (id >= static_cast<ChannelId>(voices_.size())) {
        // Growing moves the Voice entries, but a moved vector keeps its storage, so chunks already
        // loaded stay valid.
        voices_.resize(id + 1);
        Mix_AllocateChannels(static_cast<int>(voices_.size()));
    }
    Mix_Volume(id, 0);
    OnGainChanged(id);
}

void SdlAudioOut::OnChannelDestroyed(ChannelId id) {
    FreeVoice(id);
}

void SdlAudioOut::FreeVoice(ChannelId id) {
    if (id < 0 || id >= static_cast<ChannelId>(voices_.size())) return;
    Voice& v = voices_[id];
    if (v.chunk) {
        Mix_HaltChannel(id);  // the device must let go of the data first
        // The chunk was made from memory it does not own, so this frees only the chunk; the
        // samples go with data.
        Mix_FreeChunk(v.chunk);
        v.chunk = nullptr;
    }
    v.data.clear();
}

void SdlAudioOut::OnPlay(ChannelId id) {
    const Channel* c = channel(id);
    if (!c || !c->clip || id >= static_cast<ChannelId>(voices_.size())) return;
    FreeVoice(id);
    const AudioClip& clip = *c->clip;
    const std::vector<float>& samples = clip.samples();  // rendered on the first play
    // Resample to the device rate, stepping faster or slower for the pitch.
    double step = static_cast<double>(clip.sampleRate) / frequency_ * std::max(0.01f, c->pitch);
    // A 22050 Hz clip on a 44100 Hz device has step 0.5 at pitch 1, so 1000 samples become 2000
    // frames; at pitch 2 the step is 1 and the 1000 frames play in half the time.
    size_t outFrames = static_cast<size_t>(samples.size() / step);
    // Also keeps samples.size() - 1 below from wrapping on an empty clip.
    if (outFrames == 0) return;
    std::vector<Sint16> mono(outFrames);
    for (size_t i = 0; i < outFrames; ++i) {
        double pos = i * step;
        size_t j = static_cast<size_t>(pos);
        float a = samples[std::min(j, samples.size() - 1)];
        float b = samples[std::min(j + 1, samples.size() - 1)];
        float s = std::clamp(a + (b - a) * static_cast<float>(pos - j), -1.f, 1.f);
        mono[i] = static_cast<Sint16>(s * 32767.f);
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, frequency_, format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0)
        return;
    Voice& v = voices_[id];
    size_t inBytes = mono.size() * sizeof(Sint16);
    // SDL converts in place, so the buffer needs room for the largest stage: 4000 bytes of mono
    // becoming stereo need 8000.
    v.data.assign(inBytes * std::max(1, cvt.len_mult), 0);
    std::memcpy(v.data.data(), mono.data(), inBytes);
    cvt.buf = v.data.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return;
    size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : inBytes;
    v.chunk = Mix_QuickLoad_RAW(v.data.data(), static_cast<Uint32>(outBytes));
    if (!v.chunk) return;
    OnGainChanged(id);
    Mix_PlayChannel(id, v.chunk, c->loop ? -1 : 0);
}

void SdlAudioOut::OnStop(ChannelId id) {
    if (id < static_cast<ChannelId>(voices_.size())) Mix_HaltChannel(id);
}

void SdlAudioOut::OnPause(ChannelId id) {
    if (id < static_cast<ChannelId>(voices_.size())) Mix_Pause(id);
}

void SdlAudioOut::OnUnPause(ChannelId id) {
    if (id < static_cast<ChannelId>(voices_.size())) Mix_Resume(id);
}

void SdlAudioOut::OnGainChanged(ChannelId id) {
    if (id >= static_cast<ChannelId>(voices_.size())) return;
    // A gain of 0.002 is 0.256 of 128, which rounds to 0 and is lifted to 1.
    float gain = std::clamp(EffectiveGain(id), 0.f, 1.f);
    // Round up so a quiet but audible setting never truncates to silence.
    int v = gain <= 0.f ? 0 : std::max(1, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    Mix_Volume(id, v);
}

int SdlAudioOut::DevicePlaying(ChannelId id) const {
    if (id >= static_cast<ChannelId>(voices_.size())) return 0;
    return Mix_Playing(id) ? 1 : 0;
}

}  // namespace jb
