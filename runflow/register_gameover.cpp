#include "runflow/register_gameover.h"

namespace jb {

void RegisterGameOverComponents(ComponentRegistry& /*registry*/) {}

}  // namespace jb
