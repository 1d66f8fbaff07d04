#include "runflow/register_runflow.h"

namespace jb {

void RegisterRunflowComponents(ComponentRegistry& /*registry*/) {}

}  // namespace jb
