/*
 * Keeps the state of all channels and mixers and tells the backend about changes through the On...
 * hooks. Setters and transport calls look a channel up with mutableChannel, update it, then run
 * the hook, if there is one; unknown or dead ids are ignored. The playing flag records that Play
 * started something, not that it still sounds. IsPlaying works that out from the device or,
 * failing that, from the clock.
 */
#include "platform/audio/audio_out.h"

#include <algorithm>
#include <cmath>

namespace jb {

float DecibelsToGain(float db) {
    // Written as a negated comparison so that NaN also ends up silent. Above the limit, -20 dB
    // gives 0.1.
    if (!(db > kSilentDecibels)) return 0.f;
    return std::pow(10.f, db / 20.f);
}

AudioOut::AudioOut() = default;

ChannelId AudioOut::CreateChannel() {
    // Reuse freed slots so the SDL backend's channel count stays small.
    ChannelId id = 0;
    while (id < static_cast<ChannelId>(channels_.size()) && channels_[id].alive) ++id;
    if (id == static_cast<ChannelId>(channels_.size())) channels_.emplace_back();
    channels_[id] = Channel{};
    channels_[id].alive = true;
    OnChannelCreated(id);
    return id;
}

void AudioOut::DestroyChannel(ChannelId id) {
    Channel* c = mutableChannel(id);
    if (!c) return;
    // Both hooks run while the slot is still alive, so a backend can read the channel before it is
    // reset.
    if (c->playing) Stop(id);
    OnChannelDestroyed(id);
    *c = Channel{};
}

AudioOut::Channel* AudioOut::mutableChannel(ChannelId id) {
    if (id < 0 || id >= static_cast<ChannelId>(channels_.size()) || !channels_[id].alive)
        return nullptr;
    return &channels_[id];
}

const AudioOut::Channel* AudioOut::channel(ChannelId id) const {
    // The cast is harmless because mutableChannel only looks the slot up, and the result is const
    // again.
    return const_cast<AudioOut*>(this)->mutableChannel(id);
}

void AudioOut::SetClip(ChannelId id, ClipPtr clip) {
    if (Channel* c = mutableChannel(id)) c->clip = std::move(clip);
}

void AudioOut::SetVolume(ChannelId id, float volume) {
    if (Channel* c = mutableChannel(id)) {
        c->volume = std::clamp(volume, 0.f, 1.f);
        OnGainChanged(id);
    }
}

void AudioOut::SetPitch(ChannelId id, float pitch) {
    if (Channel* c = mutableChannel(id)) c->pitch = pitch;
}

void AudioOut::SetLoop(ChannelId id, bool loop) {
    if (Channel* c = mutableChannel(id)) c->loop = loop;
}

void AudioOut::SetGroup(ChannelId id, Mixer group) {
    if (Channel* c = mutableChannel(id)) {
        c->group = group;
        OnGainChanged(id);
    }
}

void AudioOut::Play(ChannelId id) {
    Channel* c = mutableChannel(id);
    if (!c) return;
    // Without a clip, or with an empty one, the channel stays stopped and OnPlay is skipped, yet
    // the call still counts in plays.
    c->playing = c->clip && c->clip->frames() > 0;
    c->paused = false;
    c->startedAt = now();
    ++c->plays;
    if (c->playing) OnPlay(id);
}

void AudioOut::Stop(ChannelId id) {
    Channel* c = mutableChannel(id);
    if (!c) return;
    c->playing = false;
    c->paused = false;
    OnStop(id);
}

void AudioOut::Pause(ChannelId id) {
    // IsPlaying also turns away a one-shot that has run out though its playing flag is still set,
    // and a channel already paused, whose pausedAt must not move.
    if (!IsPlaying(id)) return;
    Channel* c = mutableChannel(id);
    c->paused = true;
    c->pausedAt = now();
    OnPause(id);
}

void AudioOut::UnPause(ChannelId id) {
    Channel* c = mutableChannel(id);
    // Started at 10, paused at 12 and resumed at 15, a channel gets startedAt 13, so playback goes
    // on from second 2 at pitch 1.
    if (!c || !c->paused) return;
    c->paused = false;
    // The time spent paused does not count against the clip's length.
    c->startedAt += now() - c->pausedAt;
    OnUnPause(id);
}

bool AudioOut::IsPaused(ChannelId id) const {
    const Channel* c = channel(id);
    return c && c->paused;
}

double AudioOut::PlaybackTime(ChannelId id) const {
    const Channel* c = channel(id);
    if (!c || !c->playing || !clock_) return 0;
    const double len = c->clip->length();
    // While paused, time stands still at pausedAt. A 2.5 second loop after 6 seconds at pitch 1
    // reports 1, while a finished one-shot reports its full length.
    double t = ((c->paused ? c->pausedAt : now()) - c->startedAt) * std::max(0.f, c->pitch);
    if (c->loop && len > 0) return std::fmod(t, len);
    return std::min(t, len);
}

bool AudioOut::IsPlaying(ChannelId id) const {
    const Channel* c = channel(id);
    // Checked before the device, which counts a paused channel as playing.
    if (!c || !c->playing || c->paused) return false;
    // A device answer of 0 or 1 settles it; -1 falls through to the clock. There a 3 second
    // one-shot at pitch 1.5 ends after 2 seconds, while loops and pitches of zero or below have no
    // end.
    if (int d = DevicePlaying(id); d >= 0) return d == 1;
    if (c->loop || !clock_ || c->pitch <= 0) return true;
    return now() - c->startedAt < c->clip->length() / c->pitch;
}

std::vector<ChannelId> AudioOut::PlayingChannels() const {
    std::vector<ChannelId> out;
    for (ChannelId id = 0; id < static_cast<ChannelId>(channels_.size()); ++id)
        if (IsPlaying(id)) out.push_back(id);
    return out;
}

bool AudioOut::SetFloat(Mixer mixer, std::string_view param, float value) {
    if (mixer == Mixer::None || param != "volume") return false;
    mixerDb_[static_cast<int>(mixer)] = value;
    // The mixer level feeds into each channel's gain, so every live channel in the group is told
    // to refresh.
    for (ChannelId id = 0; id < static_cast<ChannelId>(channels_.size()); ++id)
        if (channels_[id].alive && channels_[id].group == mixer) OnGainChanged(id);
    return true;
}

bool AudioOut::GetFloat(Mixer mixer, std::string_view param, float& value) const {
    if (mixer == Mixer::None || param != "volume") return false;
    value = mixerDb_[static_cast<int>(mixer)];
    return true;
}

float AudioOut::EffectiveGain(ChannelId id) const {
    const Channel* c = channel(id);
    if (!c) return 0.f;
    // Volume 0.5 on a mixer at -20 dB gives 0.05.
    float mixerGain =
        c->group == Mixer::None ? 1.f : DecibelsToGain(mixerDb_[static_cast<int>(c->group)]);
    return c->volume * mixerGain;
}

AudioOut& AudioFor(Engine& engine) {
    if (AudioOut* out = engine.service<AudioOut>()) return *out;
    auto silent = std::make_unique<SilentAudioOut>();
    // The clock keeps a plain pointer to the engine, so the engine must outlive any use of it.
    Engine* e = &engine;
    silent->setClock([e] { return e->time().realtimeSinceStartup(); });
    return engine.setService<AudioOut>(std::move(silent));
}

}  // namespace jb
