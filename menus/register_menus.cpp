/*
 * Adds the menu component types to one registry, mostly by calling each class's own Register. A
 * new menu component needs a line here too, or this call leaves it out.
 */
#include "menus/register_menus.h"

#include "menus/achievements_panel.h"
#include "menus/controls_page.h"
#include "menus/joystick_settings.h"
#include "menus/level_lock.h"
#include "menus/loading_screen.h"
#include "menus/main_menu.h"
#include "menus/setting_choice.h"
#include "menus/settings_audio.h"
#include "menus/show_banner.h"
#include "platform/services/timer_button.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/data_manager.h"
#include "sound/register_sound.h"

namespace jb {

void RegisterMenuComponents(ComponentRegistry& r) {
    SettingsAudio::Register(r);
    MainMenu::Register(r);
    MenuPanel::Register(r);
    LoadingScreen::Register(r);
    JoystickSettings::Register(r);
    AchievementsPanel::Register(r);
    ControlsPage::Register(r);
    ShowBanner::Register(r);
    SettingChoice::Register(r);
    LevelLock::Register(r);

    // TimerButton is bound here field by field, not through a Register of its own. The strings are
    // the registered names, so a member can be renamed in code while its string stays the same.
    r.Add<TimerButton>("TimerButton")
        .Field("buttonID", &TimerButton::buttonID)
        .Field("waitMinutes", &TimerButton::waitMinutes)
        .Field("button", &TimerButton::button)
        .Field("timerText", &TimerButton::timerText)
        .Field("readyText", &TimerButton::readyText);
}

}  // namespace jb
