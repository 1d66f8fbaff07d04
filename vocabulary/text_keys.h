#pragma once
// Keys of the player-facing texts that code shows (assets/texts.json holds the words).
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace jb::texts {

inline constexpr const char* kLoading = "loading.loading";
// "loading.tip_0" to "loading.tip_11".
inline constexpr int kLoadingTipCount = 12;
inline std::string LoadingTip(int i) {
    return "loading.tip_" + std::to_string(i);
}

// The profile's level-up pop-up for levels 2 to 9, the badges 1 to 8 that describe them.
inline std::string LevelUp(int level) {
    return "profile.level_up_" + std::to_string(level);
}
inline std::string Badge(int badge) {
    return "profile.badge_" + std::to_string(badge);
}
inline constexpr const char* kComingSoon = "profile.coming_soon";
inline constexpr const char* kLevelLabel = "profile.level_label";  // before the level number
// Beside UPGRADE: the price ({coins}), and why it is off ({points} or {coins} short).
inline constexpr const char* kUpgradePrice = "profile.price";
inline constexpr const char* kNeedPoints = "profile.need_points";
inline constexpr const char* kNeedCoins = "profile.need_coins";
// UPGRADE pressed while it is off, over the reason.
inline constexpr const char* kNotEnoughPoints = "profile.not_enough_points";
inline constexpr const char* kUpgradeNotEnoughCoins = "profile.not_enough_coins";

inline constexpr const char* kYouWin = "gameover.you_win";
inline constexpr const char* kGameOver = "gameover.game_over";
inline constexpr const char* kEnergyFull = "gameover.energy_full";
inline constexpr const char* kNotEnoughCoins = "gameover.not_enough_coins";
inline constexpr const char* kBossLevelLabel = "reward.boss_level_label";  // before its number
// The results' line on the arcade run: {passed} of its {total} markers, or all {total} cleared.
inline constexpr const char* kArcadeMarkers = "gameover.arcade_markers";
inline constexpr const char* kArcadeCleared = "gameover.arcade_cleared";

// The title's achievements view: each achievement and board by its name, lower case.
inline std::string Achievement(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "achievements." + name;
}
// How an achievement is earned, shown under its name.
inline std::string AchievementHint(std::string name) {
    return Achievement(std::move(name)) + "_hint";
}
inline std::string Leaderboard(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "leaderboards." + name;
}
inline constexpr const char* kUnlocked = "achievements.unlocked";
inline constexpr const char* kLocked = "achievements.locked";
inline constexpr const char* kPlayer = "achievements.player";
inline constexpr const char* kNotSignedIn = "achievements.not_signed_in";

inline constexpr const char* kSaveDamaged = "save.damaged";
inline constexpr const char* kSaveUnreadable = "save.unreadable";
inline constexpr const char* kSaveOtherCopy = "save.other_copy";

inline constexpr const char* kWelcomeBack = "restore.welcome_back";
inline constexpr const char* kAlreadySignedIn = "restore.already_signed_in";
inline constexpr const char* kCloudQuestion = "restore.cloud_question";
inline constexpr const char* kLoadingCloud = "restore.loading_cloud";
inline constexpr const char* kSigningIn = "restore.signing_in";
inline constexpr const char* kNoCloudSave = "restore.no_cloud_save";
inline constexpr const char* kSignInFailed = "restore.sign_in_failed";
// The same for a returning player, whose progress on this computer stays.
inline constexpr const char* kNoCloudSaveKept = "restore.no_cloud_save_kept";
inline constexpr const char* kSignInFailedKept = "restore.sign_in_failed_kept";

// The Controls page: the action names its messages use, and the messages, which fill in
// {action} and {input} (a key or pad button).
inline constexpr const char* kControlsLeft = "controls.left";
inline constexpr const char* kControlsRight = "controls.right";
inline constexpr const char* kControlsJumpShort = "controls.jump_short";
inline constexpr const char* kControlsCrouch = "controls.crouch";
inline constexpr const char* kControlsDash = "controls.dash";
inline constexpr const char* kControlsShoot = "controls.shoot";
inline constexpr const char* kControlsBound = "controls.bound";
inline constexpr const char* kControlsNothingChanged = "controls.nothing_changed";
inline constexpr const char* kControlsInUse = "controls.in_use";
inline constexpr const char* kControlsKept = "controls.kept";
inline constexpr const char* kControlsNeedsKey = "controls.needs_key";
inline constexpr const char* kControlsNotBindable = "controls.not_bindable";
inline constexpr const char* kControlsPressKey = "controls.press_key";
inline constexpr const char* kControlsPressPad = "controls.press_pad";
inline constexpr const char* kControlsDefaults = "controls.defaults";

// Cloud status lines: {time}, {coins}, {points}, {level}; {count} and {time}.
inline constexpr const char* kLoadedSave = "restore.loaded_save";
inline constexpr const char* kSavingCloud = "restore.saving_cloud";
inline constexpr const char* kSavedCloud = "restore.saved_cloud";

// The profile's gift box: {points}, {coins}.
inline constexpr const char* kGiftPoints = "profile.gift_points";
inline constexpr const char* kGiftCoins = "profile.gift_coins";
// A timed gift button ready again, unless its scene names another text.
inline constexpr const char* kFreeGiftReady = "gift.free_gift_ready";

// The stand-ins for the ad and rating vendors' own screens.
inline constexpr const char* kAdBanner = "ads.ad";
inline constexpr const char* kAdvertisement = "ads.advertisement";
inline constexpr const char* kRewardedVideo = "ads.rewarded_video";  // then the seconds left
inline constexpr const char* kRewardEarned = "ads.reward_earned";
inline constexpr const char* kAdLocal = "ads.local";  // the stand-in's body line
inline constexpr const char* kAdSkip = "ads.skip";
inline constexpr const char* kAdClose = "ads.close";
// The title's links when the page cannot be shown.
inline constexpr const char* kWebOffline = "title.web_offline";
inline constexpr const char* kOk = "common.ok";
inline constexpr const char* kRateQuestion = "rating.question";
inline constexpr const char* kRate = "rating.rate";
inline constexpr const char* kRateLater = "rating.later";
inline constexpr const char* kRateNever = "rating.never";

// The window's own notes: each then ": " and a file or a reason.
inline constexpr const char* kScreenshotSaved = "window.screenshot_saved";
inline constexpr const char* kNoScreenshot = "window.no_screenshot";
inline constexpr const char* kLastRunCrashed = "window.last_run_crashed";
inline constexpr const char* kSceneNotLoaded = "window.scene_not_loaded";  // over the reason

// Every fixed key above, for the check that each has its words in both languages.
inline constexpr std::array kAllKeys = {
    kLoading, kComingSoon, kLevelLabel, kUpgradePrice, kNeedPoints, kNeedCoins, kNotEnoughPoints,
    kUpgradeNotEnoughCoins, kYouWin, kGameOver, kEnergyFull, kNotEnoughCoins, kBossLevelLabel,
    kArcadeMarkers, kArcadeCleared, kSaveDamaged, kSaveUnreadable, kSaveOtherCopy, kWelcomeBack,
    kAlreadySignedIn, kCloudQuestion, kLoadingCloud, kSigningIn, kNoCloudSave, kSignInFailed,
    kNoCloudSaveKept, kSignInFailedKept,
    // The Controls page, cloud status lines, gift texts and vendor stand-ins.
    kControlsLeft, kControlsRight, kControlsJumpShort, kControlsCrouch, kControlsDash,
    kControlsShoot, kControlsBound, kControlsNothingChanged, kControlsInUse, kControlsKept,
    kControlsNeedsKey, kControlsNotBindable, kControlsPressKey, kControlsPressPad,
    kControlsDefaults, kLoadedSave, kSavingCloud, kSavedCloud, kGiftPoints, kGiftCoins,
    kFreeGiftReady, kAdBanner, kAdvertisement, kRewardedVideo, kRewardEarned, kRateQuestion, kRate,
    kRateLater, kRateNever, kAdLocal, kAdSkip, kAdClose, kWebOffline, kOk,
    // The window's notes.
    kScreenshotSaved, kNoScreenshot, kLastRunCrashed, kSceneNotLoaded};

}  // namespace jb::texts
