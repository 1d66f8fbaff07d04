#pragma once
// Parameters of the animation state machines, and the two other named
// properties the components drive (a material float and a mixer float).
#include <array>

namespace jb::anim {

// The hero.
inline constexpr const char* Speed = "Speed";  // float
// Set by the controller, cleared by the motor. Not the time control's "Takeoff".
inline constexpr const char* TakeOff = "TakeOff";
inline constexpr const char* Glide = "Glide";
inline constexpr const char* Dash = "Dash";
inline constexpr const char* IsCrouching = "IsCrouching";
inline constexpr const char* IsLanding = "IsLanding";
inline constexpr const char* Fly = "Fly";
// Handled by the time control only.
inline constexpr const char* Takeoff = "Takeoff";
inline constexpr const char* OnAir = "OnAir";
inline constexpr const char* IsGliding = "IsGliding";
inline constexpr const char* IsDashing = "IsDashing";
inline constexpr const char* IsJumping = "IsJumping";  // set by the state machine itself
// The hero's drawn hit and death, set by the controller.
inline constexpr const char* Hurt = "Hurt";  // trigger
inline constexpr const char* Dead = "Dead";

// Action buttons.
inline constexpr const char* btnPressed = "btnPressed";
inline constexpr const char* btnEnabled = "btnEnabled";
inline constexpr const char* btnDisabled = "btnDisabled";  // also read by the fly control
inline constexpr const char* btnCooldown = "btnCooldown";
inline constexpr const char* btnLoading = "btnLoading";
inline constexpr const char* btnSortBullets = "btnSortBullets";  // shoot button, out of ammo

// Enemies.
inline constexpr const char* attack_n = "attack_n";  // flying shooter and bomber shots
inline constexpr const char* isAngry = "isAngry";    // spiders

// Level objects.
inline constexpr const char* CheckPointReached = "CheckPointReached";
inline constexpr const char* Unlocked = "Unlocked";  // exit door, by checkpoint 4
inline constexpr const char* Opened = "Opened";      // exit door

// clang-format off
inline constexpr std::array<const char*, 25> kAllParams = {
    Speed, TakeOff, Glide, Dash, IsCrouching, IsLanding, Fly,
    Takeoff, OnAir, IsGliding, IsDashing, IsJumping, Hurt, Dead,
    btnPressed, btnEnabled, btnDisabled, btnCooldown, btnLoading, btnSortBullets,
    attack_n, isAngry,
    CheckPointReached, Unlocked, Opened};
// clang-format on

// Material float that dissolves killed bombers and spiders.
inline constexpr const char* Fade = "_Fade";

}  // namespace jb::anim

namespace jb::mixer {

// Exposed decibel parameter of both the music and the sound-effect mixer.
inline constexpr const char* volume = "volume";

}  // namespace jb::mixer
