#pragma once
// Plays a script's events into an engine, frame by frame: the headless runner
// and the window's replay both use it, so a script does the same in either.
#include <ostream>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/core/engine.h"

namespace jb {

// A build index ("3") or the path of a scene file.
SceneRef ToSceneRef(const std::string& s);

// Frame (1-based) before which an event applies; 0 before the first scene.
long long EventFrame(const ScriptEvent& e, double dt);

class ScriptPlayer {
public:
    // `dump` may be null: "dump" events are then ignored.
    ScriptPlayer(Engine& e, std::ostream* dump, std::vector<ScriptEvent> events, double dt);

    // Applies the events of frame `frame` (1-based) before it runs; frame 0's
    // before the first scene is loaded.
    void BeforeFrame(long long frame);
    // Releases this frame's taps and writes the dumps asked for.
    void AfterFrame();
    void WriteDump();
    bool finished() const { return next_ >= events_.size(); }
    // Script lines that cannot act are logged and, when set, also written here.
    std::ostream* problems = nullptr;

private:
    void Apply(const ScriptEvent& ev);
    void Place(const ScriptEvent& ev);
    void SetPlayerLevel(const ScriptEvent& ev, int level);
    void Problem(const ScriptEvent& ev, const std::string& what);

    Engine& e_;
    std::ostream* dump_;
    std::vector<ScriptEvent> events_;
    double dt_;
    size_t next_ = 0;
    std::vector<std::string> releaseAfter_;
    bool wantDump_ = false;
};

}  // namespace jb
