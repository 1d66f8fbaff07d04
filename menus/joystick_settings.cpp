/*
 * Runs a two-faced toggle for a stored preference, the joystick mode or the help texts. Start
 * reads the preference that `isJoystick` selects and only shows it, while the two registered
 * methods show the new state and then store it. Show swaps the `on` and `off` objects and carries
 * the focus across.
 */
#include "menus/joystick_settings.h"

#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "platform/ui/focus_navigator.h"
#include "vocabulary/pref_keys.h"

namespace jb {
namespace {

// Takes a bool, or an int where anything but 0 is true; other argument types count as false.
bool BoolArg(const MethodArg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    return false;
}

}  // namespace

JoystickSettings::JoystickSettings() {
    RegisterMethod("SetFloatingJoystick",
                   [this](const MethodArg& a) { SetFloatingJoystick(BoolArg(a)); });
    RegisterMethod("SetHelpText", [this](const MethodArg& a) { SetHelpText(BoolArg(a)); });
}

void JoystickSettings::Start() {
    int value = isJoystick ? prefs().GetInt(prefs::Joystick, prefs::defaults::Joystick)
                           : prefs().GetInt(prefs::Help, prefs::defaults::Help);
    // Anything but 2 counts as off.
    Show(value == prefs::kJoystickFloating);
}

void JoystickSettings::Show(bool isOn) {
    GameObject* hiding = (isOn ? off : on).get();
    GameObject* showing = (isOn ? on : off).get();
    // The two faces sit in one place: a player on keys who pressed one stays on the toggle,
    // not sent back to the screen's main button.
    auto* nav = engine().service<FocusNavigator>();
    // Read before the SetActive calls, since hiding the focused object could change what the
    // navigator reports.
    const bool hadFocus = nav && hiding && nav->focused() == hiding;
    const bool shown = hadFocus && nav->shownFocus() == hiding;
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
    if (hadFocus && showing) nav->SetFocus(showing, shown);
}

// Writes the joystick preference whatever `isJoystick` says: that flag steers only Start.
void JoystickSettings::SetFloatingJoystick(bool activate) {
    Show(activate);
    prefs().SetInt(prefs::Joystick, activate ? prefs::kJoystickFloating : prefs::kJoystickFixed);
}

void JoystickSettings::SetHelpText(bool activate) {
    Show(activate);
    prefs().SetInt(prefs::Help, activate ? prefs::kHelpShown : prefs::kHelpHidden);
}

void JoystickSettings::Register(ComponentRegistry& r) {
    r.Add<JoystickSettings>("JoystickSettings")
        .Field("on", &JoystickSettings::on)
        .Field("off", &JoystickSettings::off)
        .Field("isJoystick", &JoystickSettings::isJoystick);
}

}  // namespace jb
