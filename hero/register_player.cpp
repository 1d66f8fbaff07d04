/*
 * Adds the hero's movement component and its motor to the component registry.
 */
#include "hero/register_player.h"

#include "hero/character_controller_2d.h"
#include "hero/player_movement.h"

namespace jb {

void RegisterPlayerComponents(ComponentRegistry& r) {
    PlayerMovement::Register(r);
    CharacterController2D::Register(r);
}

}  // namespace jb
