#pragma once
// Keyboard and gamepad focus for the menus. The named inputs UiUp, UiDown,
// UiLeft and UiRight move the focus to the nearest navigable widget in that
// direction on screen; Submit clicks the focused one (a press and release, as
// a pointer would); left and right step a focused slider; Cancel clicks the
// cancel button on screen. Presses struck within one frame all count, the moves
// before the click they lead to; after a Submit or Cancel that clicked, the rest
// wait for the next frame, so they act on the screen that click opened.
// The focus outline shows from the first menu input until the next pointer
// press, so mouse and touch players never see it. After a pointer press the
// first direction shows the focus and moves it at once; a focus placed in this
// very frame (the game's first key, a screen that just opened) only shows, and
// so does a first Submit: no key acts from a place the player has not seen.
// With no focus yet the first input picks the top-left widget. A new screen opens with the focus on
// its main button
// (`defaultFocus`), else its top-left widget, shown at once to a player on keys
// or pad, so the first Submit presses it. When a screen closes, the focus goes
// back to the widget that had it before that screen opened (the button that
// opened it), when that one is there again. A pointer that only rests over a
// widget does nothing to the focus.
#include <deque>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace jb {

class Button;

class FocusNavigator : public Service {
public:
    // The pointer id a Submit clicks with; no device uses negative ids.
    static constexpr int kPointer = -100;
    // Holding a direction repeats it, in real time so a paused menu repeats too.
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;
    // A slider moves this share of its range per step.
    static constexpr float kSliderStep = 0.1f;

    explicit FocusNavigator(Engine& engine) : engine_(engine) {}

    // Step 4 of the frame, before the pointer events go out.
    void Update();

    GameObject* focused() const { return focus_.get(); }
    // The focus while its outline shows, else null.
    GameObject* shownFocus() const;
    void SetFocus(GameObject* go, bool show);
    // A key used for something else (the Escape that opened a menu): the next
    // screen shows its main button's focus as if a menu key had been pressed.
    void NoteKeys() { keys_ = true; }
    // A screen the game opened by itself (the run ended): for `seconds` of real time
    // menu keys and pad buttons do nothing but show the focus, so the jump the player
    // was still tapping while dying chooses nothing unseen. A key pressed meanwhile
    // needs a fresh press once the time is up.
    static constexpr float kSettleSeconds = 0.5f;
    void Settle(float seconds = kSettleSeconds) { settle_ = seconds; }

private:
    // The presses waiting, this frame's added; a held direction's repeat when none wait.
    Vector2 TakeInputs();
    Vector2 RepeatThisFrame();
    // Finds the focus a changed screen gives; true when it placed one this frame.
    bool FocusOnScreen(const std::vector<GameObject*>& widgets);
    // One input; true when it clicked, which ends this frame's inputs.
    bool Act(const char* input, const std::vector<GameObject*>& widgets, bool justPlaced);
    void Move(Vector2 dir, const std::vector<GameObject*>& widgets);
    void Click(GameObject& go);

    // The screen changed under the focus: the widget that had it, to come back to.
    void Remember(GameObject& lost);
    GameObject* Returning(const std::vector<GameObject*>& widgets);

    Engine& engine_;
    Ref<GameObject> focus_;
    std::vector<Ref<GameObject>> before_;  // widgets that lost the focus, latest last
    bool show_ = false;
    bool keys_ = false;              // a menu input came after the last pointer press
    std::deque<const char*> queue_;  // menu presses not acted on yet, oldest first
    const char* held_ = nullptr;     // the direction held for repeats
    float heldFor_ = 0;
    float nextRepeat_ = 0;
    float settle_ = 0;  // real seconds left in which menu input is ignored
};

// A widget that focus may reach, wherever it is: an active object with an
// enabled UiRect and an enabled, interactable, navigable Button, Slider or Toggle
// (a Button with `focusWhenOff` also while not interactable).
bool IsNavigableWidget(const GameObject& go);
// The widgets focus can reach now, in draw order: navigable widgets on screen
// that no later-drawn panel holding navigable widgets of its own covers (a
// panel is an object with a UiRect and an Image or raycastTarget).
std::vector<GameObject*> NavigableWidgets(const Engine& engine);
// The top-left one: the top row, then its left-most; null for none.
GameObject* FirstWidget(const std::vector<GameObject*>& widgets);
// The main button among them (the last drawn when several), or null.
GameObject* DefaultWidget(const std::vector<GameObject*>& widgets);
// The nearest in `dir` (screen convention, y down) from `from`. One whose rect
// overlaps `from` across `dir` lies straight that way and wins over any off to
// the side (a wide button below, the next of a row), the nearest along `dir`
// first; among the others sideways offset weighs double, so the nearest that lies
// that way wins. A widget lies that way when it begins and ends further that way than
// `from` (a small one of the row above a wide one is not to its right). From a Button
// with `stayInRow`, left and right reach only widgets overlapping its row. Null when
// nothing does.
GameObject* NeighbourWidget(const std::vector<GameObject*>& widgets, const GameObject& from,
                            Vector2 dir);
// The reachable Button flagged `cancel` nearest the focus (inside the closest panel that holds
// the focus), else the top-most one; null for none.
Button* CancelButton(const Engine& engine);

// Adds the navigator as a service and runs it from the frame.
void InstallFocusNavigation(Engine& engine);

}  // namespace jb
