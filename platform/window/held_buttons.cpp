/*
 * Tracks which sources hold each button and turns a change between no holder and some holder into
 * a Press or Release action. Releases by source and by prefix go through Hold, so a button with
 * another holder stays down silently; ReleaseAll empties the sets itself and reports one Release
 * per held button.
 */
#include "platform/window/held_buttons.h"

namespace jb {
namespace {

InputAction Edge(bool down, const std::string& button) {
    return {down ? InputActionKind::Press : InputActionKind::Release, button, {}, 0, 0, {}, 0};
}

}  // namespace

void HeldButtons::Hold(const std::string& button, const std::string& source, bool down,
                       std::vector<InputAction>& out) {
    auto& sources = held_[button];
    bool was = !sources.empty();
    if (down)
        sources.insert(source);
    else
        sources.erase(source);
    bool now = !sources.empty();
    if (was != now) out.push_back(Edge(now, button));
}

bool HeldButtons::HeldBy(const std::string& button, const std::string& source) const {
    auto it = held_.find(button);
    return it != held_.end() && it->second.count(source) > 0;
}

void HeldButtons::ReleaseSource(const std::string& source, std::vector<InputAction>& out) {
    // Hold looks up a button that is already in the map, so nothing is inserted while this loop
    // walks it.
    for (auto& [button, sources] : held_)
        if (sources.count(source)) Hold(button, source, false, out);
}

void HeldButtons::DropSourcesWithPrefix(const std::string& prefix, std::vector<InputAction>& out) {
    for (auto& [button, sources] : held_) {
        // Hold erases from the very set being walked, so the matching names are copied out first.
        std::vector<std::string> gone;
        for (const std::string& s : sources)
            if (s.rfind(prefix, 0) == 0) gone.push_back(s);
        for (const std::string& s : gone) Hold(button, s, false, out);
    }
}

void HeldButtons::ReleaseAll(std::vector<InputAction>& out) {
    for (auto& [button, sources] : held_)
        if (!sources.empty()) {
            sources.clear();
            out.push_back(Edge(false, button));
        }
}

}  // namespace jb
