#pragma once
// A playback channel on a scene object: one clip, its volume, pitch and loop,
// routed to a mixer group. It owns one channel of the engine's AudioOut for
// as long as it lives.
#include "platform/audio/audio_out.h"
#include "platform/core/component.h"

namespace jb {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const ClipPtr& clip() const { return clip_; }
    void setClip(ClipPtr clip);
    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool l);
    Mixer outputAudioMixerGroup() const { return group_; }
    void setOutputAudioMixerGroup(Mixer group);

    void Play();  // from the start, also when paused
    void Stop();
    // Holds the clip where it is; UnPause goes on from there. Paused is not playing.
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip.
    double playbackTime() const;

    // Scene fields: a clip by bank name, and whether to start as the object is created.
    bool playOnAwake = false;
    void Awake() override;
    void OnDestroy() override;

    ChannelId channelId() const { return channel_; }

private:
    AudioOut* out();
    void Push();

    ClipPtr clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    Mixer group_ = Mixer::None;
    AudioOut* out_ = nullptr;
    ChannelId channel_ = -1;
};

}  // namespace jb
