#pragma once
// The audio output service: playback channels routed to one of two mixers
// ("Music" and "Effects"), each exposing a "volume" in decibels. The base
// class keeps every channel's and mixer's state, so the silent backend is
// the base itself and the SDL backend only mirrors state to the device.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace jb {

// A mixer, or the mixer group that feeds it; None goes straight to the output.
enum class Mixer : int { None = 0, Music = 1, Effects = 2 };
inline constexpr float kSilentDecibels = -80.f;

// Attenuation in dB to a linear gain; -80 dB and below is silence.
float DecibelsToGain(float db);

using ChannelId = int;

class AudioOut : public Service {
public:
    struct Channel {
        bool alive = false;
        ClipPtr clip;
        float volume = 1.f;
        float pitch = 1.f;
        bool loop = false;
        Mixer group = Mixer::None;
        bool playing = false;
        bool paused = false;   // held by Pause; playing stays set so UnPause can go on
        double startedAt = 0;  // clock() at the last Play, moved on by each pause
        double pausedAt = 0;   // clock() at the Pause that holds it
        int plays = 0;         // Play calls since creation
    };

    AudioOut();
    ~AudioOut() override = default;

    ChannelId CreateChannel();
    void DestroyChannel(ChannelId id);

    void SetClip(ChannelId id, ClipPtr clip);
    void SetVolume(ChannelId id, float volume);  // 0..1
    void SetPitch(ChannelId id, float pitch);    // playback-rate factor
    void SetLoop(ChannelId id, bool loop);
    void SetGroup(ChannelId id, Mixer group);
    void Play(ChannelId id);  // from the start, restarting if still sounding
    void Stop(ChannelId id);
    // Holds a sounding clip where it is; one that has ended or was stopped stays so.
    void Pause(ChannelId id);
    // Goes on from where Pause held it; nothing for a channel that is not paused.
    void UnPause(ChannelId id);
    // A paused channel is not playing.
    bool IsPlaying(ChannelId id) const;
    bool IsPaused(ChannelId id) const;
    // Seconds into the clip (looping clips wrap); 0 when stopped or without a clock.
    double PlaybackTime(ChannelId id) const;

    // Exposed mixer parameters; only "volume" exists. False for anything else.
    bool SetFloat(Mixer mixer, std::string_view param, float value);
    bool GetFloat(Mixer mixer, std::string_view param, float& value) const;

    // State, for tests and state dumps.
    const Channel* channel(ChannelId id) const;
    std::vector<ChannelId> PlayingChannels() const;
    // Seconds used to end one-shot clips; nullptr keeps them playing until stopped.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // Linear gain a channel gets from its volume and its mixer.
    float EffectiveGain(ChannelId id) const;

protected:
    // Backend hooks; the base state is already updated when they run.
    virtual void OnChannelCreated(ChannelId) {}
    virtual void OnChannelDestroyed(ChannelId) {}
    virtual void OnPlay(ChannelId) {}
    virtual void OnStop(ChannelId) {}
    virtual void OnPause(ChannelId) {}
    virtual void OnUnPause(ChannelId) {}
    virtual void OnGainChanged(ChannelId) {}
    // The device's word on whether a channel still sounds; -1 when unknown.
    virtual int DevicePlaying(ChannelId) const { return -1; }

    Channel* mutableChannel(ChannelId id);
    std::vector<Channel> channels_;

private:
    double now() const { return clock_ ? clock_() : 0; }
    float mixerDb_[3] = {0, 0, 0};
    std::function<double()> clock_;
};

// Plays nothing and keeps everything: tests and the headless runner.
class SilentAudioOut : public AudioOut {};

// The engine's audio service; installs a silent one, timed by the engine's
// unscaled clock, when the app installed none.
AudioOut& AudioFor(Engine& engine);

}  // namespace jb
