#pragma once
// Keys of the player-facing texts that code shows (assets/texts.json holds the words).
#include <array>
#include <string>

namespace jb::texts {

inline constexpr const char* kLoading = "loading.loading";
// "loading.tip_0" to "loading.tip_11".
inline constexpr int kLoadingTipCount = 12;
inline std::string LoadingTip(int i) {
    return "loading.tip_" + std::to_string(i);
}

inline constexpr const char* kSaveDamaged = "save.damaged";
inline constexpr const char* kSaveUnreadable = "save.unreadable";
inline constexpr const char* kSaveOtherCopy = "save.other_copy";

inline constexpr const char* kWelcomeBack = "restore.welcome_back";
inline constexpr const char* kAlreadySignedIn = "restore.already_signed_in";
inline constexpr const char* kCloudQuestion = "restore.cloud_question";
inline constexpr const char* kLoadingCloud = "restore.loading_cloud";
inline constexpr const char* kSigningIn = "restore.signing_in";

// Every fixed key above, for the check that each has its words in both languages.
inline constexpr std::array kAllKeys = {kLoading,       kSaveDamaged,  kSaveUnreadable,
                                        kSaveOtherCopy, kWelcomeBack,  kAlreadySignedIn,
                                        kCloudQuestion, kLoadingCloud, kSigningIn};

}  // namespace jb::texts
