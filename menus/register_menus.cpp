#include "menus/register_menus.h"

#include "menus/achievements_panel.h"
#include "menus/joystick_settings.h"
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
    r.Add<SettingsAudio>("SettingsAudio")
        .Enum("BGMMixer", &SettingsAudio::BGMMixer, MixerNames())
        .Enum("SEMixer", &SettingsAudio::SEMixer, MixerNames())
        .Field("BGMSlider", &SettingsAudio::BGMSlider)
        .Field("SESlider", &SettingsAudio::SESlider)
        .Field("bGMvolume", &SettingsAudio::bGMvolume)
        .Field("sEVolume", &SettingsAudio::sEVolume);

    r.Add<MainMenu>("MainMenu")
        .Field("dataManager", &MainMenu::dataManager)
        .Field("checkpointNumber", &MainMenu::checkpointNumber)
        .Field("levelNumber", &MainMenu::levelNumber)
        .Field("level", &MainMenu::level)
        .Field("maxHealth", &MainMenu::maxHealth)
        .Field("buttons", &MainMenu::buttons);

    r.Add<MenuPanel>("MenuPanel");

    r.Add<LoadingScreen>("LoadingScreen")
        .Field("tipText", &LoadingScreen::tipText)
        .Field("espTipText", &LoadingScreen::espTipText)
        .Field("loadingText", &LoadingScreen::loadingText)
        .Field("loadingTime", &LoadingScreen::loadingTime)
        .Field("time", &LoadingScreen::time)
        .Field("count", &LoadingScreen::count)
        .Field("i", &LoadingScreen::i);

    r.Add<JoystickSettings>("JoystickSettings")
        .Field("on", &JoystickSettings::on)
        .Field("off", &JoystickSettings::off)
        .Field("isJoystick", &JoystickSettings::isJoystick);

    r.Add<AchievementsPanel>("AchievementsPanel")
        .Field("achievementList", &AchievementsPanel::achievementList)
        .Field("leaderboardList", &AchievementsPanel::leaderboardList)
        .Field("row", &AchievementsPanel::row)
        .Field("boardRow", &AchievementsPanel::boardRow)
        .Field("rowHeight", &AchievementsPanel::rowHeight)
        .Field("playerText", &AchievementsPanel::playerText);

    r.Add<ShowBanner>("ShowBanner").Field("whileShown", &ShowBanner::whileShown);

    r.Add<SettingChoice>("SettingChoice")
        .Field("key", &SettingChoice::key)
        .Field("value", &SettingChoice::value)
        .Field("defaultValue", &SettingChoice::defaultValue)
        .Field("chosenColor", &SettingChoice::chosenColor)
        .Field("otherColor", &SettingChoice::otherColor);

    r.Add<TimerButton>("TimerButton")
        .Field("buttonID", &TimerButton::buttonID)
        .Field("waitMinutes", &TimerButton::waitMinutes)
        .Field("button", &TimerButton::button)
        .Field("timerText", &TimerButton::timerText)
        .Field("readyText", &TimerButton::readyText);
}

}  // namespace jb
