#include "props/link.h"

namespace jb {

void Link::OnDestroy() {
    if (removeMeFromList) removeMeFromList(gameObject());
}

}  // namespace jb
