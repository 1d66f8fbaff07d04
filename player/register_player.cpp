#include "player/register_player.h"

namespace jb {

void RegisterPlayerComponents(ComponentRegistry& /*registry*/) {}

}  // namespace jb
