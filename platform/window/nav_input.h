#pragma once
// SDL events to the menu navigation inputs (UiUp, UiDown, UiLeft, UiRight,
// Submit, Cancel). Kept apart from the game's map: the same arrow key steers
// the hero and moves the menu focus, and neither map needs to know the other.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/window/held_buttons.h"
#include "platform/window/input_action.h"

union SDL_Event;

namespace jb {

class NavInputMapper {
public:
    // The left stick counts as a direction past kStickPress until it falls
    // back under kStickRelease, so a stick resting near the edge does not flicker.
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;

    std::vector<InputAction> Map(const SDL_Event& e);
    // Everything let go (focus lost).
    std::vector<InputAction> ReleaseAll();

private:
    void UpdateStick(int pad, std::vector<InputAction>& out);

    HeldButtons held_;
    std::map<int, Vector2> stick_;  // pad -> left stick, y down
};

// While a menu is on screen the keys and pad buttons that move through it are the
// menu's alone: the presses the game's map made of the same event are dropped, so
// Space or pad A on Resume is no jump. Releases always pass, so nothing sticks.
void KeepMenuKeysForTheMenu(const SDL_Event& e, bool menuOnScreen,
                            std::vector<InputAction>& gameActions);

}  // namespace jb
