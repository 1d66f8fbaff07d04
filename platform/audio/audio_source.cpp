/*
 * Keeps a sound's settings in a component and mirrors them to one channel of the engine's audio
 * output. The channel is made on first need by out(), reached from Awake and the four transport
 * calls; before that the setters only store their value, and the queries answer false or 0.
 * OnDestroy gives the channel back.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

namespace jb {

// The output is compared with the engine's current service, so a pointer to one that is no longer
// registered is not used. After OnDestroy out_ is null and nothing is destroyed twice.
AudioSource::~AudioSource() {
    // A source built but never put in a scene still owns its channel.
    if (out_ && channel_ >= 0 && engine().service<AudioOut>() == out_)
        out_->DestroyChannel(channel_);
}

AudioOut* AudioSource::out() {
    if (!out_) {
        out_ = &AudioFor(engine());
        channel_ = out_->CreateChannel();
        // Hands over whatever the setters stored before the channel existed.
        Push();
    }
    return out_;
}

void AudioSource::Push() {
    out_->SetClip(channel_, clip_);
    out_->SetVolume(channel_, volume_);
    out_->SetPitch(channel_, pitch_);
    out_->SetLoop(channel_, loop_);
    out_->SetGroup(channel_, group_);
}

void AudioSource::setClip(ClipPtr clip) {
    clip_ = std::move(clip);
    if (out_) out_->SetClip(channel_, clip_);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (out_) out_->SetVolume(channel_, volume_);
}

void AudioSource::setPitch(float p) {
    pitch_ = p;
    if (out_) out_->SetPitch(channel_, pitch_);
}

void AudioSource::setLoop(bool l) {
    loop_ = l;
    if (out_) out_->SetLoop(channel_, loop_);
}

void AudioSource::setOutputAudioMixerGroup(Mixer group) {
    group_ = group;
    if (out_) out_->SetGroup(channel_, group_);
}

void AudioSource::Play() {
    out()->Play(channel_);
}

void AudioSource::Stop() {
    out()->Stop(channel_);
}

void AudioSource::Pause() {
    out()->Pause(channel_);
}

void AudioSource::UnPause() {
    out()->UnPause(channel_);
}

bool AudioSource::isPlaying() const {
    return out_ && out_->IsPlaying(channel_);
}

bool AudioSource::isPaused() const {
    return out_ && out_->IsPaused(channel_);
}

double AudioSource::playbackTime() const {
    return out_ ? out_->PlaybackTime(channel_) : 0;
}

void AudioSource::Awake() {
    out();
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    if (out_ && channel_ >= 0) out_->DestroyChannel(channel_);
    out_ = nullptr;
    channel_ = -1;
}

}  // namespace jb
