#pragma once
// Writes every input action of a windowed play as a headless script line, so
// the session replays with --headless --script. The line format belongs to the
// script module; the window hands it in.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/window/input_action.h"

namespace jb {

using ScriptLineFormatter = std::function<std::string(long long frame, const std::string& command,
                                                      const std::vector<std::string>& args)>;

class PlayRecorder {
public:
    PlayRecorder(std::ostream& out, ScriptLineFormatter format)
        : out_(out), format_(std::move(format)) {}
    // Actions applied before the given frame runs (frames count from 1).
    void Record(long long frame, const std::vector<InputAction>& actions);
    long long lines() const { return lines_; }

private:
    std::ostream& out_;
    ScriptLineFormatter format_;
    long long lines_ = 0;
};

}  // namespace jb
