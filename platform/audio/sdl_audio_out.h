#pragma once
// The windowed game's audio: SDL2_mixer channels, one per playback channel.
// Pitch is applied by resampling the clip at each Play; the channel's volume
// times its mixer's gain becomes the channel volume.
#include <memory>
#include <vector>

#include "platform/audio/audio_out.h"

struct Mix_Chunk;

namespace jb {

class SdlAudioOut : public AudioOut {
public:
    // Opens the audio device; nullptr (and a logged warning) when there is none.
    static std::unique_ptr<SdlAudioOut> Open();
    ~SdlAudioOut() override;

protected:
    void OnChannelCreated(ChannelId id) override;
    void OnChannelDestroyed(ChannelId id) override;
    void OnPlay(ChannelId id) override;
    void OnStop(ChannelId id) override;
    void OnPause(ChannelId id) override;
    void OnUnPause(ChannelId id) override;
    void OnGainChanged(ChannelId id) override;
    int DevicePlaying(ChannelId id) const override;

private:
    struct Voice {
        Mix_Chunk* chunk = nullptr;
        std::vector<unsigned char> data;  // the chunk's samples, device format
    };
    SdlAudioOut(int frequency, unsigned short format, int channels);
    void FreeVoice(ChannelId id);

    int frequency_;
    unsigned short format_;
    int deviceChannels_;
    std::vector<Voice> voices_;
};

}  // namespace jb
