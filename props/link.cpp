#include "props/link.h"

#include "platform/scene/registry.h"

namespace jb {

void Link::OnDestroy() {
    if (removeMeFromList) removeMeFromList(gameObject());
}

void Link::Register(ComponentRegistry& r) {
    r.Add<Link>("Link");
}

}  // namespace jb
