/*
 * Follows the hero, found by tag each frame while `player` is active, and afterwards reads the
 * last transform found; z is held at 0.
 */
#include "hero/death_effect.h"

#include "platform/core/engine.h"
#include "platform/scene/registry.h"
#include "vocabulary/tags.h"

namespace jb {

void Deatheffect::Update() {
    if (player && player->activeInHierarchy())
        if (GameObject* hero = engine().FindWithTag(tags::Player))
            playerLocation = &hero->transform();
    // With no hero found and no location assigned, the effect stays where it was.
    if (!playerLocation) return;
    const Vector3 p = playerLocation->position();
    transform().setPosition({p.x, p.y, 0});
}

void Deatheffect::Register(ComponentRegistry& r) {
    r.Add<Deatheffect>("Deatheffect")
        .Field("playerLocation", &Deatheffect::playerLocation)
        .Field("player", &Deatheffect::player);
}

}  // namespace jb
