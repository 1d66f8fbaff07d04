#pragma once
// Tags on scene objects: compared on the collider met in a trigger contact,
// or used to find an object.
#include <array>

namespace jb::tags {

inline constexpr const char* Player = "Player";  // the hero; also his object's name
inline constexpr const char* PlayerBullet = "PlayerBullet";
inline constexpr const char* Fireball = "Fireball";  // sets off barrels like the hero's bullets
inline constexpr const char* evil = "evil";          // flying shooter's main hit box
inline constexpr const char* evilCapsule = "evilCapsule";  // its second hit box
inline constexpr const char* ignore = "ignore";            // shots pass through
inline constexpr const char* Mortar = "Mortar";
inline constexpr const char* Ground = "Ground";
inline constexpr const char* DeadZoneIndicator = "DeadZoneIndicator";
inline constexpr const char* DataManager = "DataManager";
inline constexpr const char* RopeLink = "RopeLink";  // a link a shot can cut

inline constexpr std::array<const char*, 11> kAllTags = {
    Player, PlayerBullet, Fireball,          evil,        evilCapsule, ignore,
    Mortar, Ground,       DeadZoneIndicator, DataManager, RopeLink};

}  // namespace jb::tags
