#pragma once
// What the game asked of the outside world since the last look: sound cues
// played and service calls made (achievements, leaderboards, ads, sign-in,
// saved games). State dumps and tests read them; nothing else does.
#include <string>
#include <string_view>
#include <vector>

namespace jb {

class Trace {
public:
    static void Cue(std::string_view cue);
    static void Service(std::string_view call);  // e.g. "achievement.unlock Firstkill"

    static const std::vector<std::string>& Cues();
    static const std::vector<std::string>& Services();
    static std::vector<std::string> TakeCues();
    static std::vector<std::string> TakeServices();
    static void Clear();
};

}  // namespace jb
