/*
 * Shows a bullet count by switching icons on or off in order.
 */
#include "hud/bullet_counter.h"

#include "platform/scene/registry.h"

namespace jb {

void BulletCounter::setBullets(int bullets) {
    const Ref<GameObject>* icons[] = {&bullet1, &bullet2, &bullet3};
    // A count of 2 shows the first two icons; 0 or less hides all three. Unset icons are skipped.
    for (int i = 0; i < 3; ++i)
        if (GameObject* icon = icons[i]->get()) icon->SetActive(bullets >= i + 1);
}

void BulletCounter::Register(ComponentRegistry& r) {
    r.Add<BulletCounter>("BulletCounter")
        .Field("bullet1", &BulletCounter::bullet1)
        .Field("bullet2", &BulletCounter::bullet2)
        .Field("bullet3", &BulletCounter::bullet3);
}

}  // namespace jb
