#include "hud/bullet_counter.h"

namespace jb {

void BulletCounter::setBullets(int bullets) {
    const Ref<GameObject>* icons[] = {&bullet1, &bullet2, &bullet3};
    for (int i = 0; i < 3; ++i)
        if (GameObject* icon = icons[i]->get()) icon->SetActive(bullets >= i + 1);
}

}  // namespace jb
