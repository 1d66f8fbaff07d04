#include "player/register_player_parts.h"

namespace jb {

void RegisterPlayerPartsComponents(ComponentRegistry& /*registry*/) {}

}  // namespace jb
