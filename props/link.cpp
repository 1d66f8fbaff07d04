/*
 * Passes a link's events to its rope: destruction through the `removeMeFromList` callback, which
 * may be empty, and a player bullet's hit through Chain::CutMe.
 */
#include "props/link.h"

#include "platform/physics/colliders.h"
#include "platform/scene/registry.h"
#include "props/chain.h"
#include "vocabulary/tags.h"

namespace jb {

void Link::OnDestroy() {
    if (removeMeFromList) removeMeFromList(gameObject());
}

void Link::OnTriggerEnter2D(Collider2D& other) {
    if (other.CompareTag(tags::PlayerBullet)) Chain::CutMe(gameObject());
}

void Link::Register(ComponentRegistry& r) {
    r.Add<Link>("Link");
}

}  // namespace jb
