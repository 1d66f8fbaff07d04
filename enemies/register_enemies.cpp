#include "enemies/register_enemies.h"

namespace jb {

void RegisterEnemyComponents(ComponentRegistry& /*registry*/) {}

}  // namespace jb
