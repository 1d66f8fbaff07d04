#pragma once
// Buttons held by several sources at once ("key:44", "pad:0:1", "stick:0:", "mouse"):
// a button goes down with its first source and up with its last, so two keys on one
// action, or a key and a pad button, never release each other.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/window/input_action.h"

namespace jb {

class HeldButtons {
public:
    // Adds or removes one source; a press or release goes to `out` when the button changes.
    void Hold(const std::string& button, const std::string& source, bool down,
              std::vector<InputAction>& out);
    bool HeldBy(const std::string& button, const std::string& source) const;
    // Lets go of every button the source holds.
    void ReleaseSource(const std::string& source, std::vector<InputAction>& out);
    // Lets go of every source that starts with `prefix` (a pad that went away).
    void DropSourcesWithPrefix(const std::string& prefix, std::vector<InputAction>& out);
    // Everything let go at once (focus lost).
    void ReleaseAll(std::vector<InputAction>& out);

private:
    std::map<std::string, std::set<std::string>> held_;  // button -> sources holding it
};

}  // namespace jb
