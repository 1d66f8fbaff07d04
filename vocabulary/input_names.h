#pragma once
// Buttons and axes of the input configuration.
#include <array>

namespace jb::input {

// Buttons read as "went down this frame".
inline constexpr const char* Jump = "Jump";
inline constexpr const char* Push = "Push";
inline constexpr const char* Shoot = "Shoot";
inline constexpr const char* Fire1 = "Fire1";  // the weapon's trigger
// Read as held.
inline constexpr const char* Crouch = "Crouch";
// Axes of the virtual input-axis layer.
inline constexpr const char* Horizontal = "Horizontal";
inline constexpr const char* Vertical = "Vertical";

// Menu navigation: arrow keys / d-pad / left stick, Enter or Space / pad A, Escape / pad B.
inline constexpr const char* UiUp = "UiUp";
inline constexpr const char* UiDown = "UiDown";
inline constexpr const char* UiLeft = "UiLeft";
inline constexpr const char* UiRight = "UiRight";
inline constexpr const char* Submit = "Submit";
inline constexpr const char* Cancel = "Cancel";

inline constexpr std::array<const char*, 6> kUiInputs = {UiUp,    UiDown, UiLeft,
                                                         UiRight, Submit, Cancel};

inline constexpr std::array<const char*, 7> kAllInputs = {Jump,   Push,       Shoot,   Fire1,
                                                          Crouch, Horizontal, Vertical};

}  // namespace jb::input
