#pragma once
// SDL events to input actions: the keyboard map, game controllers, the mouse
// and multi-touch. No window needed: the mapper holds only which keys and
// buttons are down, so tests feed it hand-made events.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/render/letterbox.h"
#include "platform/window/held_buttons.h"
#include "platform/window/input_action.h"
#include "platform/window/input_bindings.h"

union SDL_Event;

namespace jb {

struct InputMapContext {
    Letterbox view;                               // window pixels to logical screen
    int windowWidth = 1280, windowHeight = 720;   // touch positions are shares of the window
    std::function<bool(Vector2 logical)> overUi;  // a UI target under the point
};

class InputMapper {
public:
    static constexpr int kMousePointer = 0;  // fingers get 1, 2, ...
    static constexpr float kStickDeadZone = 0.2f;

    std::vector<InputAction> Map(const SDL_Event& e, const InputMapContext& ctx);
    // Everything let go (focus lost): the releases and zero axes to apply.
    std::vector<InputAction> ReleaseAll();
    // The keys and pad buttons to read; null plays the defaults.
    void setBindings(const InputBindings* b) { bindings_ = b; }
    const InputBindings& bindings() const;
    // The device of the last event that meant something, None if it meant nothing.
    DeviceUse lastUse() const { return lastUse_; }

private:
    // One event of each kind; each says which device it meant (None: nothing).
    DeviceUse MapKey(const SDL_Event& e, std::vector<InputAction>& out);
    DeviceUse MapPadButton(const SDL_Event& e, std::vector<InputAction>& out);
    DeviceUse MapPadStick(const SDL_Event& e, std::vector<InputAction>& out);
    DeviceUse MapMouseButton(const SDL_Event& e, const InputMapContext& ctx,
                             std::vector<InputAction>& out);
    DeviceUse MapFinger(const SDL_Event& e, const InputMapContext& ctx,
                        std::vector<InputAction>& out);
    void UpdateKeyAxes(std::vector<InputAction>& out);
    void UpdatePadAxes(std::vector<InputAction>& out);
    void SetAxis(const char* axis, AxisSource s, float v, std::vector<InputAction>& out);
    int FingerPointer(long long finger, bool create);

    HeldButtons held_;
    std::set<int> keys_;                              // scancodes down
    std::map<int, std::set<int>> padButtons_;         // instance -> buttons down
    std::map<int, Vector2> padStick_;                 // instance -> left stick
    std::map<std::pair<int, int>, float> axisValue_;  // (axis index, source) -> fed value
    std::map<long long, int> fingers_;
    bool mouseDown_ = false;
    const InputBindings* bindings_ = nullptr;
    DeviceUse lastUse_ = DeviceUse::None;
};

}  // namespace jb
