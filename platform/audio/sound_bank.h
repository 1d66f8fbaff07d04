#pragma once
// The game's sounds, all synthesised: one clip per sound cue (named as the
// cue) plus the music tracks. A clip is laid out on first use, once per process,
// and its samples rendered when it is first played on a device.
#include <array>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace jb {

namespace tracks {
inline constexpr const char* Music1 = "Music1";
inline constexpr const char* Music2 = "Music2";
inline constexpr const char* Music3 = "Music3";
inline constexpr const char* Music4 = "Music4";
inline constexpr const char* BonusMode = "BonusMode";
// The run manager's rotation, in order.
inline constexpr std::array<const char*, 4> kRotation = {Music1, Music2, Music3, Music4};
}  // namespace tracks

class SoundBank {
public:
    // The clip of a cue or track; nullptr for a name the bank does not know.
    static ClipPtr Find(std::string_view name);
    static bool Has(std::string_view name);
    // Every name the bank can render: the cues of jb::cues::kAllCues, then the tracks.
    static std::vector<std::string_view> Names();
};

}  // namespace jb
